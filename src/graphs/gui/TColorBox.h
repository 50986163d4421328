#pragma once

#include <QComboBox>

#include "PylChart/PylGConst.h"

// A drop-down list of colours, each item a sample swatch and the colour's name: the sixteen
// standard colours followed by the four extended ones (money green, sky blue, cream, medium
// gray). A colour that is not in the list is added at its end under its "$00BBGGRR" name when
// it is set, so a chart's own colour is never lost.
class TColorBox : public QComboBox {
    Q_OBJECT
public:
    // The number of standard and extended colours listed.
    static constexpr int ListedColorCount = 20;

    explicit TColorBox(QWidget* parent = nullptr);

    // The selected colour (black when none is selected).
    TPylColor Color() const;
    // Selects the colour, adding it when it is not listed.
    void SetColor(TPylColor color);
    // Selects the item by index in the list; an index outside the list keeps the selection.
    void SetColorIndex(int index);

    // The colour's name as the lists show it: the standard and extended names without the
    // two-letter prefix ("Blue", "MoneyGreen"), else "$00BBGGRR".
    static QString ColorName(TPylColor color);
    // A small swatch of the colour for list items.
    static QIcon Swatch(TPylColor color);
};
