#pragma once

#include <QString>

#include "shell/core/TInfoStrings.h"

class QFileInfo;
class TPylNewFileDlg;

// What the open and save dialogs' information panel says about a file:
// - ".azi" whose header can be read: "Title:" and the title; for version 2
//   "Variables:" and "Cases:" with their counts; for version 1 "Samples:"
//   with the number of samples and "Type:" with "Angles (axial)",
//   "Angles (vectorial)", "Time of day" or "Day of year";
// - ".adk" with a desktop header: "Data file:" and the stored data file,
//   located as the desktop's open does (as stored, else the same name in
//   the desktop's folder);
// - any other file: "File is not an Azimara file".
// Folders and absent files give six empty texts.
TInfoStrings DescribeAzimaraFile(const QString& path);

// The data file named in a desktop file's header, located as the desktop's
// open does; false when the file is not a desktop. dataFile is the located
// name, or the stored one when it is found nowhere.
bool ReadDesktopDataFile(const QString& desktopPath, QString& dataFile);

// The file-information handler the open and save dialogs of data files and
// desktops are given (OnShowFileInfo): DescribeAzimaraFile of the item.
void ShowAzimaraFileInfo(TPylNewFileDlg* sender, const QFileInfo& item, const QString& folder,
                         TInfoStrings& info);
