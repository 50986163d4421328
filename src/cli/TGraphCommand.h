#pragma once

#include "cli/TCliCommand.h"

// "graph FILE OUT --kind K --var NAME [...]": draws one graph of a data file
// headless with the chart classes and writes it through the chart's own
// picture export, the kind of file chosen by OUT's extension. Everything no
// option sets takes the graph dialogs' designed values.
class TGraphCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("graph"); }
    QString Arguments() const override
    {
        return QStringLiteral(
            "FILE OUT.(png|svg|pdf|bmp|jpg|gif|emf|wmf) --kind K --var NAME [--var2 NAME] "
            "[--width W --height H] [--class-width W] [--group VAR] [--subgroup LABEL|all] "
            "[--title TEXT]");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "draw a graph: K is rose, circular, stacked-rose, stacked-circular, stepped-circular, "
            "raw, stacked-raw, arrow, linear, stacked-linear, uniform, vonmises or scatter");
    }
    int Run(const QStringList& args) override;
    bool NeedsGui() const override { return true; }

    // Default picture size in pixels.
    static constexpr int DefaultWidth = 640;
    static constexpr int DefaultHeight = 480;
};
