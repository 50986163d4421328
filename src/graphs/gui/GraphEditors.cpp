/*
 * Picks the settings dialog that fits a chart's run-time type, shows it modally, and on OK returns
 * a deferred step that the graph window runs later with the chart. Edit does the shared part: it
 * optionally opens the Fonts page, runs exec, and wraps the dialog's apply function in a
 * TApplyStep lambda. That lambda holds the dialog through a shared_ptr, so the dialog outlives
 * this call. It watches the window through a QPointer, so a destroyed window is not touched.
 * EditChartSettings tests histograms first, then Q-Q and scatter charts, then the remaining
 * uniform charts.
 */
#include "graphs/gui/GraphEditors.h"

#include <QPointer>
#include <memory>

#include "PylChart/TAziHistChart.h"
#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylUniformChart.h"
#include "graphs/gui/TDistGraphDlg.h"
#include "graphs/gui/THist2VarGraphDlg.h"
#include "graphs/gui/THistGraphDlg.h"
#include "graphs/gui/TScatter2Dialog.h"
#include "graphs/gui/TTwoVarVectDlg.h"
#include "shell/gui/MainFormAccess.h"

namespace {

// Shows the dialog; on OK the step that runs apply on the chart (of type C) and gives the
// page the caption apply returns, unless that is empty.
template <class C, class D, class F>
TGraphicsWin::TApplyStep Edit(std::shared_ptr<D> dialog, TGraphicsWin& window, bool fontsFirst,
                              F apply)
{
    // This runs before exec so the dialog opens on the Fonts page.
    if (fontsFirst)
        dialog->ShowFontsFirst();
    // Cancel or closing the dialog gives an empty step.
    if (dialog->exec() != QDialog::Accepted)
        return {};
    // The QPointer becomes null if the window is destroyed before the step runs; the settings are
    // then still applied, but the caption is skipped.
    QPointer<TGraphicsWin> win = &window;
    return [dialog, win, apply](TPylBaseChart& c) {
        // The reference cast throws std::bad_cast unless the chart given to the step is a C, so
        // the step must be run on a chart of the kind the dialog was made for.
        const QString caption = apply(*dialog, dynamic_cast<C&>(c));
        if (win && !caption.isEmpty())
            win->SetPageCaption(win->ActivePageIndex(), caption);
    };
}

}  // namespace

TGraphicsWin::TApplyStep EditChartSettings(TAzi2Dat* data, TGraphicsWin& window,
                                           TPylBaseChart& chart, bool fontsFirst)
{
    // With no data set open, the dialogs get the shared empty TAzi2Dat, so they always hold a
    // valid reference.
    TAzi2Dat& set = data ? *data : TBaseGraphDialog::NoData();
    QWidget* parent = MainForm();

    if (auto* hist = dynamic_cast<TAziHistChart*>(&chart)) {
        if (IsVectorHist(hist->HistType()))
            return Edit<TAziHistChart>(
                std::make_shared<TTwoVarVectDlg>(set, hist, parent), window, fontsFirst,
                [](const TTwoVarVectDlg& d, TAziHistChart& c) { return d.ApplyVectorSettings(c); });
        // The two-variable dialog applies through its own override.
        std::shared_ptr<THistGraphDlg> dialog;
        // Vector histograms have already returned, so TwoVariable only chooses between the two
        // plain histogram dialogs.
        if (hist->TwoVariable())
            dialog = std::make_shared<THist2VarGraphDlg>(set, hist, parent);
        else
            dialog = std::make_shared<THistGraphDlg>(set, hist, parent);
        return Edit<TAziHistChart>(
            dialog, window, fontsFirst,
            [](const THistGraphDlg& d, TAziHistChart& c) { return d.ApplyHistogramSettings(c); });
    }

    auto* uniform = dynamic_cast<TPylUniformChart*>(&chart);
    const bool qqPlot = uniform && uniform->PlotKind() == TPylUniformChart::QQPlot;
    if (qqPlot || dynamic_cast<TAziScatterChart*>(&chart)) {
        // This cast requires both TAziScatterChart and a Q-Q TPylUniformChart to be
        // TPylScatterCharts; otherwise it throws std::bad_cast.
        auto& scatter = dynamic_cast<TPylScatterChart&>(chart);
        return Edit<TPylScatterChart>(std::make_shared<TScatter2Dialog>(set, &scatter, parent),
                                      window, fontsFirst,
                                      [](const TScatter2Dialog& d, TPylScatterChart& c) {
                                          const QString caption = d.ApplyTwoSampleSettings(c);
                                          // The axes are swapped after the other settings are
                                          // applied, and only when the dialog's reverse option was
                                          // changed.
                                          if (d.ReverseChanged())
                                              c.SwapAxes();
                                          return caption;
                                      });
    }
    // Only uniform charts that are not Q-Q plots reach this point.
    if (uniform)
        return Edit<TPylUniformChart>(std::make_shared<TDistGraphDlg>(set, uniform, parent), window,
                                      fontsFirst, [](const TDistGraphDlg& d, TPylUniformChart& c) {
                                          return d.ApplyDistributionSettings(c);
                                      });
    // Any other chart type gets no dialog and an empty step.
    return {};
}
