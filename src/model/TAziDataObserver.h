#pragma once

#include <QString>

// What the data set tells the main window and the document windows. The main
// window's data-file-changed notice (private message 2224) follows a save or a
// change of subgrouping: `param` is 1 after a save (with the file name) and 0
// after a subgrouping change. The data-changed notice (private message 1322)
// goes to every document window after a wholesale change of the data (Prepare,
// fill) so that they refresh. Register with TAzi2Dat::AddObserver.
class TAziDataObserver {
public:
    virtual ~TAziDataObserver() = default;

    virtual void DataFileChanged(const QString& fileName, int param)
    {
        (void)fileName;
        (void)param;
    }
    virtual void DataChanged() {}
};
