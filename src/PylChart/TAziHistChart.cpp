/*
 * Streams the histogram's variable type code as one byte after the base chart's record.
 */
#include "PylChart/TAziHistChart.h"

#include "PylChart/ChartStream.h"
#include "model/StreamIO.h"
#include "shell/core/TVersionFileStream.h"

TAziHistChart::TAziHistChart() = default;

void TAziHistChart::SaveToStream(QDataStream& s, bool withData) const
{
    TPylHistChart::SaveToStream(s, withData);
    AziStream::WriteByte(s, varType_);
}

void TAziHistChart::LoadFromStream(QDataStream& s, bool withData)
{
    TPylHistChart::LoadFromStream(s, withData);
    // Records before version 3 have no type code, so varType_ keeps its value.
    if (TVersionFileStream::VersionOf(s, RecordVersion) >= 3)
        ChartStream::ReadInto(s, varType_);
}
