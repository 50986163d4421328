#pragma once

#include <QString>
#include <QStringList>

#include "model/TAziDataHeader.h"

class TAzi2Dat;

// The data files (".azi"): version 2 ("*AZI2", typed variables, subgroup
// labels and the subgrouping variable) is read and written; version 1 (the
// samples of one circular kind) is read and written by the export.

// Reads the first line (traced "Data.ReadAziFileHeader"). Quiet: every
// failure returns false; otherwise a failure is shown in the error window and
// the operation abandoned (SilentAbort).
bool ReadAziFileHeader(const QString& fileName, TAziDataHeader& header, bool quiet);

// Reads the body into a freshly created data set (traced "Data.ReadAziFile"):
// title, variables, labels, subgrouping; the file name becomes the data set's
// and the file is locked unless the data set is read-only. An unreadable file
// is shown in the error window and the operation abandoned (SilentAbort); the
// data set is left without variables on every failure.
void ReadAziFile(TAzi2Dat& data, const QString& fileName, const TAziDataHeader& header);

// Saves the data set (traced "Data.WriteAziFile"): mode 2 writes version 2 and
// makes fileName the data set's file, mode 1 writes version 1 (export). The
// new content goes to a temporary file first; the old file then becomes the
// ".~az" backup (setting "BAKFiles", default true) or is deleted. Returns
// false when the user gave up on a read-only file or unwritable folder; other
// failures raise, and leave the old file as it was.
bool WriteAziFile(TAzi2Dat& data, const QString& fileName, int mode);

// The warning before a version-1 file is written without some of the data set's variables:
// it holds the circular variables of one kind only. Cancel abandons the export.
QString Ver1LeftOutText(const QStringList& names);

// The temporary file of a write: the target with the extension ".$%$".
QString AziTempFileName(const QString& fileName);
// The backup of a write: the target with the extension ".~az".
QString AziBackupFileName(const QString& fileName);
