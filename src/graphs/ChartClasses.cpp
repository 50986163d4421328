#include "graphs/ChartClasses.h"

#include "PylChart/TAziHistChart.h"
#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylScatter2Plot.h"
#include "PylChart/TPylUniformChart.h"
#include "graphs/HistChartPreparation.h"
#include "model/ModelErrors.h"
#include "model/StreamIO.h"

QStringList ChartClassNames()
{
    return {QStringLiteral("TPylHistChart"),    QStringLiteral("TPylUniformChart"),
            QStringLiteral("TAziScatterChart"), QStringLiteral("TPylScatterChart"),
            QStringLiteral("TPylScatter2Plot"), QStringLiteral("TAziHistChart")};
}

QString ChartClassName(const TPylBaseChart& chart)
{
    // Most derived classes first.
    if (dynamic_cast<const TAziHistChart*>(&chart))
        return QStringLiteral("TAziHistChart");
    if (dynamic_cast<const TPylHistChart*>(&chart))
        return QStringLiteral("TPylHistChart");
    if (dynamic_cast<const TPylUniformChart*>(&chart))
        return QStringLiteral("TPylUniformChart");
    if (dynamic_cast<const TAziScatterChart*>(&chart))
        return QStringLiteral("TAziScatterChart");
    if (dynamic_cast<const TPylScatter2Plot*>(&chart))
        return QStringLiteral("TPylScatter2Plot");
    if (dynamic_cast<const TPylScatterChart*>(&chart))
        return QStringLiteral("TPylScatterChart");
    return QString();
}

std::unique_ptr<TPylBaseChart> CreateChartOfClass(const QString& className)
{
    if (className == QLatin1String("TPylHistChart"))
        return std::make_unique<TPylHistChart>();
    if (className == QLatin1String("TPylUniformChart"))
        return std::make_unique<TPylUniformChart>();
    if (className == QLatin1String("TAziScatterChart"))
        return std::make_unique<TAziScatterChart>();
    if (className == QLatin1String("TPylScatterChart"))
        return std::make_unique<TPylScatterChart>();
    if (className == QLatin1String("TPylScatter2Plot"))
        return std::make_unique<TPylScatter2Plot>();
    if (className == QLatin1String("TAziHistChart"))
        return std::make_unique<TAziHistChart>();
    return nullptr;
}

void WritePageRecord(QDataStream& stream, const TPylBaseChart& chart)
{
    AziStream::WriteString(stream, ChartClassName(chart));
    chart.SaveToStream(stream, true);
}

std::unique_ptr<TPylBaseChart> ReadPageRecord(QDataStream& stream)
{
    const QString className = AziStream::ReadString(stream);
    std::unique_ptr<TPylBaseChart> chart = CreateChartOfClass(className);
    if (!chart)
        throw EErrorReadingAziFile(
            QStringLiteral("Unknown graph class \"%1\" in the graph window's record")
                .arg(className.left(40)));
    chart->LoadFromStream(stream, true);
    if (stream.status() != QDataStream::Ok)
        throw EErrorReadingAziFile(QStringLiteral("The graph window's record is damaged"));
    return chart;
}

void RecomputeChartData(TPylBaseChart& chart)
{
    if (auto* hist = dynamic_cast<TPylHistChart*>(&chart))
        ComputeFrequencies(*hist);
    else if (auto* uniform = dynamic_cast<TPylUniformChart*>(&chart))
        uniform->ComputePoints();
}
