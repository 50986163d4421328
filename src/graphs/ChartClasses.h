#pragma once

#include <QDataStream>
#include <QString>
#include <QStringList>
#include <memory>

class TPylBaseChart;

// The chart classes a graph page can hold, known by the class names that page records carry:
// "TPylHistChart", "TPylUniformChart", "TAziScatterChart", "TPylScatterChart",
// "TPylScatter2Plot" and "TAziHistChart".

// The six class names in the order above.
QStringList ChartClassNames();
// The class name of a chart (its most derived class of the six).
QString ChartClassName(const TPylBaseChart& chart);
// A new chart of the named class; nullptr for any other name.
std::unique_ptr<TPylBaseChart> CreateChartOfClass(const QString& className);

// A page record: the chart's class name, then its saved record with data.
void WritePageRecord(QDataStream& stream, const TPylBaseChart& chart);
// Reads a page record into a new chart (drawing still off). Raises EErrorReadingAziFile for an
// unknown class name; the chart's own read errors pass on.
std::unique_ptr<TPylBaseChart> ReadPageRecord(QDataStream& stream);

// Recomputes what a chart derives from its stored data after its settings or record changed:
// a histogram's frequency table, the points of a probability or Q-Q plot; nothing for others.
void RecomputeChartData(TPylBaseChart& chart);
