#pragma once

#include <QComboBox>

// A drop-down list whose items draw a sample of what they choose: pen styles ("Solid",
// "Dash", "Dot", "DashDot", "DashDotDot", "Clear", the pen style bytes 0 to 5), pen widths
// ("1" to "10") or brush patterns ("Solid", "Clear", "Horizontal", "Vertical", "Diagonal
// Right", "Diagonal Left", "Cross", "DiagCross", the pattern numbers 0 to 7). The selected
// index is the value.
class TStyleBox : public QComboBox {
    Q_OBJECT
public:
    enum TKind { PenStyle, PenWidth, BrushPattern };

    explicit TStyleBox(TKind kind, QWidget* parent = nullptr);

    TKind Kind() const { return FKind; }

    // The item names of a kind.
    static QStringList Names(TKind kind);
    // The sample drawn for item index of a kind.
    static QIcon Sample(TKind kind, int index);

private:
    TKind FKind;
};
