#pragma once

#include <QDataStream>
#include <QRect>
#include <QString>

// The placement of a window as settings and desktop records keep it: the
// record length (44 when a placement is held, 0 when none was read), flags,
// show command, the minimized and maximized positions and the normal
// rectangle (left, top, right, bottom; right and bottom exclusive).
struct TWindowPlacement {
    enum TShowCommand : qint32 {
        swHide = 0,
        swShowNormal = 1,
        swShowMinimized = 2,
        swShowMaximized = 3,
        swShowNoActivate = 4,
        swShow = 5,
        swMinimize = 6,
        swShowMinNoActive = 7,
        swShowNA = 8,
        swRestore = 9
    };
    // Restore a minimized window to the maximized state.
    static constexpr qint32 wpfRestoreToMaximized = 2;
    static constexpr qint32 RecordLength = 44;

    qint32 Length = 0;
    qint32 Flags = 0;
    qint32 ShowCmd = swShowNormal;
    qint32 MinX = -1, MinY = -1;
    qint32 MaxX = -1, MaxY = -1;
    qint32 Left = 0, Top = 0, Right = 0, Bottom = 0;

    bool IsValid() const { return Length != 0; }
    // Show commands 2, 6 and 7 give a minimized window, 3 a maximized one.
    bool IsMinimized() const
    {
        return ShowCmd == swShowMinimized || ShowCmd == swMinimize || ShowCmd == swShowMinNoActive;
    }
    bool IsMaximized() const { return ShowCmd == swShowMaximized; }
    QRect NormalRect() const { return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1)); }
    void SetNormalRect(const QRect& r);

    // The settings text: the 11 integers joined by ",". FromText gives an
    // invalid placement for text that does not hold 11 integers.
    QString ToText() const;
    static TWindowPlacement FromText(const QString& text);

    // The desktop record: the 10 fields after the length as 32-bit integers.
    // A record whose fields are all 0 holds no placement.
    void Write(QDataStream& stream) const;
    static TWindowPlacement Read(QDataStream& stream);

    bool operator==(const TWindowPlacement&) const = default;
};
