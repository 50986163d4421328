#pragma once

#include <QMdiArea>
#include <QPixmap>

// The main window's document area. While the logo is on it paints a light
// grey background with the logo centred in the area minus the height of the
// bottom panel, when the area is at least as large as the logo.
class TAziClientArea : public QMdiArea {
    Q_OBJECT
public:
    explicit TAziClientArea(QWidget* parent = nullptr);

    void SetShowLogo(bool show);
    bool ShowLogo() const { return showLogo_; }
    // Height kept free at the bottom (the bottom panel).
    void SetBottomPanelHeight(int h) { bottomPanel_ = h; }
    // Where the logo is drawn; an empty rectangle when it is not drawn.
    QRect LogoRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap logo_;
    bool showLogo_ = true;
    int bottomPanel_ = 0;
};
