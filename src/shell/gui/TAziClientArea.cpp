#include "shell/gui/TAziClientArea.h"
#include "shell/gui/AziResources.h"

#include <QPainter>
#include <QResizeEvent>

TAziClientArea::TAziClientArea(QWidget* parent) : QMdiArea(parent)
{
    InitAziResources();
    logo_ = QPixmap(QStringLiteral(":/images/logo.svg"));
    setObjectName(QStringLiteral("ClientArea"));
    setBackground(QColor(0xD4, 0xD4, 0xD4));
}

void TAziClientArea::SetShowLogo(bool show)
{
    if (showLogo_ == show)
        return;
    showLogo_ = show;
    viewport()->update();
}

QRect TAziClientArea::LogoRect() const
{
    if (!showLogo_ || logo_.isNull())
        return QRect();
    const QSize area(viewport()->width(), viewport()->height() - bottomPanel_);
    const QSize size = logo_.deviceIndependentSize().toSize();
    if (area.width() < size.width() || area.height() < size.height())
        return QRect();
    return QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2),
                 size);
}

void TAziClientArea::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    const QRect r = LogoRect();
    if (r.isEmpty())
        return;
    QPainter p(viewport());
    p.drawPixmap(r, logo_);
}

void TAziClientArea::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    // The logo stays centred: the whole area repaints.
    viewport()->update();
}
