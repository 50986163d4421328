#pragma once

#include <QString>
#include <QtGlobal>

#include "model/TAziDataHeader.h"

class TAzi2Dat;

// The data-file reader and writer as the data set calls them. The data set
// (LoadFromFile, SaveToOwnFile, SaveAs) goes through the installed TAziFileIO;
// the data-file developer implements it (in AziFile.h/.cpp) and makes that
// implementation the default of AziFileIO() below, so that no caller has to
// install anything. Only these declarations are shared; everything else about
// the file format lives with the reader and writer.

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
// default, the reader and writer of AziFile.h.
void SetAziFileIO(TAziFileIO* io);
TAziFileIO& AziFileIO();
