#pragma once

#include <QString>
#include <QtGlobal>

class TAzi2Dat;

// The data-file reader and writer as the data set calls them. The data set
// (LoadFromFile, SaveToOwnFile, SaveAs) goes through the installed TAziFileIO;
// the data-file developer implements it (in AziFile.h/.cpp) and makes that
// implementation the default of AziFileIO() below, so that no caller has to
// install anything. Only these declarations are shared; everything else about
// the file format lives with the reader and writer.

// Filled by ReadAziFileHeader.
struct TAziDataHeader {
    quint32 VarCount = 0;   // version 2: number of variables
    quint32 CaseCount = 0;  // version 2: number of cases; version 1: number of samples
    quint8 DataKind = 0;    // version 1: 0 angles, 1 time
    quint8 AxialKind = 0;   // version 1: 1 when axial
    QString Title;
    quint32 Version = 0;
};

class TAziFileIO {
public:
    virtual ~TAziFileIO() = default;

    // Traced as "Data.ReadAziFileHeader". Quiet: every failure returns false;
    // otherwise a failure is shown and the operation abandoned (SilentAbort).
    virtual bool ReadAziFileHeader(const QString& fileName, TAziDataHeader& header, bool quiet) = 0;
    // Reads the body into `data` (traced "Data.ReadAziFile"); sets its title and
    // file name and locks the file unless the data set is read-only.
    virtual void ReadAziFile(TAzi2Dat& data, const QString& fileName,
                             const TAziDataHeader& header) = 0;
    // Mode 2 writes version 2 and makes fileName the data set's file; mode 1
    // writes version 1 (export). Traced "Data.WriteAziFile". Returns false when
    // the user gave up (read-only or unwritable target).
    virtual bool WriteAziFile(TAzi2Dat& data, const QString& fileName, int mode) = 0;
};

// Installs a reader and writer (tests install fakes); nullptr restores the
// default. Until the data-file implementation lands the default raises
// EAziError "No data file reader is available".
void SetAziFileIO(TAziFileIO* io);
TAziFileIO& AziFileIO();
