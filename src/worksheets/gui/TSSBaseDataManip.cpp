#include "worksheets/gui/TSSBaseDataManip.h"

#include <QDir>
#include <QTemporaryFile>
#include <stdexcept>

#include "model/TAzi2Dat.h"

TSSBaseDataManip::TSSBaseDataManip(TDataEditor* editor, TAzi2Dat& data, int col, int row)
    : TSSDataUndoItem(editor, data, col, row), FBefore(WriteSnapshot(data))
{
}

TSSBaseDataManip::~TSSBaseDataManip() = default;

std::unique_ptr<QTemporaryFile> TSSBaseDataManip::WriteSnapshot(const TAzi2Dat& data)
{
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/~PylXXXXXX"));
    if (!file->open())
        throw std::runtime_error("Cannot create a temporary file for undo");
    data.SaveToStream(*file);
    file->flush();
    return file;
}

void TSSBaseDataManip::ReadSnapshot(QTemporaryFile& file, TAzi2Dat& data)
{
    file.seek(0);
    data.LoadFromStream(file);
}

void TSSBaseDataManip::Reverse()
{
    if (!FAfter)
        FAfter = WriteSnapshot(Data());
    ReadSnapshot(*FBefore, Data());
}

void TSSBaseDataManip::Repeat()
{
    if (FAfter)
        ReadSnapshot(*FAfter, Data());
}
