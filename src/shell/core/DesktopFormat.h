#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The fixed head of a desktop file (".adk"), 26 bytes, all integers
// little-endian:
//   0  13  byte 12 followed by "AZI2 Desktop"
//   13  1  status window record present (always 1)
//   14  1  results window record present
//   15  2  number of results sheets
//   17  1  graph window record present
//   18  2  number of graph pages - 1
//   20  1  data editor record present
//   21  1  notepad record present
//   22  2  number of window records (1 + the presence bytes set)
//   24  2  format version
// The data file name follows (32-bit byte length and the bytes), then the
// window records, the notes, the stacking order and the data file's date.
struct TDesktopHeader {
    static constexpr int Size = 26;
    static constexpr quint16 CurrentVersion = 3;
    static constexpr const char* Magic = "AZI2 Desktop";

    bool ResultsPresent = false;
    quint16 ResultsSheets = 0;
    bool GraphPresent = false;
    // The number of graph pages less one (0 when there is no graph record).
    quint16 GraphPagesLessOne = 0;
    bool EditorPresent = false;
    bool NotepadPresent = false;
    quint16 WindowCount = 1;
    quint16 Version = CurrentVersion;

    // 1 (the status window) + the presence bytes set.
    quint16 CountWindows() const
    {
        return static_cast<quint16>(1 + ResultsPresent + GraphPresent + EditorPresent +
                                    NotepadPresent);
    }
    // The number of graph pages the header announces.
    int GraphPages() const { return GraphPresent ? GraphPagesLessOne + 1 : 0; }
    // The progress maximum of loading or saving: window records + results
    // sheets + graph pages - 1.
    qint64 ProgressMax() const
    {
        return qint64(WindowCount) + ResultsSheets + (GraphPresent ? GraphPagesLessOne : 0);
    }

    QByteArray Encode() const;
    // False when fewer than 26 bytes are given or the text is not
    // "AZI2 Desktop" (the fields are then left as they were).
    bool Decode(const QByteArray& bytes);

    bool operator==(const TDesktopHeader&) const = default;
};

// The data file's date as a desktop stores it: days since 30 December 1899
// (local time) with the time of day as the fraction; 0 for an invalid time.
double DesktopDateFromDateTime(const QDateTime& time);
QDateTime DateTimeFromDesktopDate(double days);
// The last-modification date of a file, 0 when it does not exist.
double DesktopFileDate(const QString& fileName);

// Where the data file named in a desktop is found now: the stored name when
// that file exists; else the same file name in the desktop's folder; else
// the stored path on the desktop's drive (the stored path without its drive
// or leading folders, tried below the root of the file system that holds the
// desktop, longest tail first). Empty when it is found nowhere or when the
// stored name is empty. Both "/" and "\" separate folders in the stored name.
QString LocateDesktopDataFile(const QString& storedName, const QString& desktopPath);
