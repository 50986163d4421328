#pragma once

#include "PylChart/TPylScatterChart.h"

// A point plot of its own class name, kept so that desktops holding one can
// be read; it draws and records exactly as TPylScatterChart.
class TPylScatter2Plot : public TPylScatterChart {
public:
    TPylScatter2Plot() = default;
};
