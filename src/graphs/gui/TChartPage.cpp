/*
 * Hosts one owned chart on a widget: the page passes the chart its screen DPI and size, paints it
 * over white, and repaints whenever the chart calls its repaint handler.
 */
#include "graphs/gui/TChartPage.h"

#include <QPainter>
#include <QResizeEvent>

#include "PylChart/TPylBaseChart.h"

TChartPage::TChartPage(std::unique_ptr<TPylBaseChart> chart, QWidget* parent)
    : QWidget(parent), FChart(std::move(chart))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    if (FChart) {
        FChart->SetScreenPixelsPerInch(logicalDpiY());
        // The handler is cleared in the destructor and in TakeChart, so the chart never calls
        // update on a page that no longer holds it.
        FChart->SetRepaintHandler([this] { update(); });
    }
}

TChartPage::~TChartPage()
{
    if (FChart)
        FChart->SetRepaintHandler({});
}

std::unique_ptr<TPylBaseChart> TChartPage::TakeChart()
{
    if (FChart)
        FChart->SetRepaintHandler({});
    update();
    return std::move(FChart);
}

void TChartPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (FChart)
        FChart->Paint(painter);
}

void TChartPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (FChart && (FChart->Width() != width() || FChart->Height() != height()))
        FChart->Resize(width(), height());
}
