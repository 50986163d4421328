#pragma once

#include <QString>

// How one output column of an export is described: its name, the kind of its
// cells, a width in characters and a number of decimals.
struct TExportColumn {
    // The kinds of cells, with the codes the export uses.
    enum TKind { Number = 1, Text = 2, Date = 4, Time = 8 };

    QString name;
    int kind = Number;
    int width = 10;
    int decimals = 0;
};

// One cell of the record being written. Numbers and dates are day serials
// (whole days since 30 December 1899 plus the fraction of the day); times of
// day are the fraction alone.
struct TExportCell {
    enum TState { Missing, Number, Text };

    TState state = Missing;
    double number = 0.0;
    QString text;

    static TExportCell MissingCell() { return {}; }
    static TExportCell NumberCell(double x) { return {Number, x, QString()}; }
    static TExportCell TextCell(const QString& s) { return {Text, 0.0, s}; }
};
