#pragma once

#include "graphs/gui/TGraphicsWin.h"

class TAzi2Dat;

// The graph editor of the graph window: the dialog that suits the chart, filled from it with
// its variable selection hidden (its Fonts page first with fontsFirst), and on OK the step that
// applies the dialog to the chart. The chart decides the dialog: a vector histogram the
// two-variable vector dialog, a two-variable histogram the two-variable histogram dialog,
// another histogram the histogram dialog, a scatter plot or a Q-Q plot the two-sample dialog
// (a changed "Reverse X-Y axes" then exchanges the axes), another probability plot the
// distribution dialog. Other charts and Cancel give an empty step. data may be null (no data
// set open).
TGraphicsWin::TApplyStep EditChartSettings(TAzi2Dat* data, TGraphicsWin& window,
                                           TPylBaseChart& chart, bool fontsFirst);
