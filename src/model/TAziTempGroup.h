#pragma once

#include <functional>

#include "model/TAziGroup.h"

// The subgrouping variable the data set derives from the variable chosen to
// split analyses into samples. Never part of the variable list.
class TAziTempGroup : public TAziGroup {
public:
    // How the data set's variables are reached from here: the number of
    // variables and the variable at a 1-based index (nullptr outside).
    struct TVariableLookup {
        std::function<int()> count;
        std::function<TAziVariable*(int)> at;
    };
    // The data set installs its lookup; without one SetSource and GetSource find nothing.
    static void SetVariableLookup(TVariableLookup lookup);

    explicit TAziTempGroup(const QString& name = QString(), int capacity = 20);

    std::unique_ptr<TAziVariable> Create(const QString& name, int capacity) const override;
    QString ClassName() const override { return QStringLiteral("TAziTempGroup"); }

    // 0 none, 1 day of week, 2 month, 3 week of year, 4 day of year.
    quint8 DateGrouping() const { return dateGrouping_; }
    void SetDateGrouping(quint8 g) { dateGrouping_ = g; }
    // 1-based index in the data set of the variable this one is derived from.
    int SourceIndex() const { return sourceIndex_; }
    void SetSourceIndex(int index) { sourceIndex_ = index; }
    // Finds the variable's index in the data set (0 when absent).
    void SetSource(const TAziVariable* variable);
    // The variable at SourceIndex, or nullptr outside 1..number of variables.
    TAziVariable* GetSource() const;

protected:
    bool CopySameKind(const TAziVariable& source) override;

private:
    quint8 dateGrouping_ = 0;
    int sourceIndex_ = 0;
};
