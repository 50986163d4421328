#pragma once

#include <QProxyStyle>

// The style of the grid's scroll bars: the application's style, except that
// under the Fusion style the groove and the slider are drawn flat. Fusion
// fills them with gradients and rounded, antialiased outlines, which the
// raster engine blends span by span and, for a long bar, spreads over worker
// threads; so every jump in a large grid cost more time in its scroll bars
// than in its cells.
class TPylScrollBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over a new instance of the application's style.
    explicit TPylScrollBarStyle(QObject* parent);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
