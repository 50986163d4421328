#pragma once

#include <QString>
#include <QtGlobal>

// The first line of a data file, filled by ReadAziFileHeader.
struct TAziDataHeader {
    quint32 VarCount = 0;   // version 2: number of variables
    quint32 CaseCount = 0;  // version 2: number of cases; version 1: number of samples
    quint8 DataKind = 0;    // version 1: 0 angles, 1 time
    quint8 AxialKind = 0;   // version 1: 1 when axial
    QString Title;
    quint32 Version = 0;
};
