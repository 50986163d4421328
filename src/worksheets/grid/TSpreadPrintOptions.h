#pragma once

#include <QPainter>
#include <QRect>
#include <functional>

// What a print of a grid covers and how it looks.
struct TSpreadPrintOptions {
    enum TRange { prAll, prPages, prSelection };
    double MarginLeft = 1, MarginRight = 1, MarginTop = 1, MarginBottom = 1;  // inches
    bool Border = false;       // a frame round the printed cells
    bool GridLines = true;     // lines between cells
    bool RowHeaders = true;    // the header column on every page
    bool ColHeaders = true;    // the header row on every page
    bool UsedAreaOnly = true;  // up to the last row and column holding a value
    TRange Range = prAll;
    int FromPage = 1, ToPage = 1;  // prPages
};

// The header callback of a print: asked for the header and footer heights
// (device pixels, returned) and then to draw both on every page.
enum class TPrintCallbackKind { HeaderHeight, FooterHeight, DrawHeader, DrawFooter };
using TPrintCallback =
    std::function<int(TPrintCallbackKind kind, QPainter& painter, const QRect& area, int page)>;
