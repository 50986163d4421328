// Renders an SVG icon as PNG pictures at the icon theme's fixed sizes:
//   RenderIcons SVG OUTDIR CONTEXT NAME SIZE...
// writes OUTDIR/<SIZE>x<SIZE>/CONTEXT/NAME.png for every size. Used by the build for the
// hicolor icons the program installs.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 5) {
        std::fputs("Usage: RenderIcons SVG OUTDIR CONTEXT NAME SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(args[0]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "RenderIcons: cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    for (const QString& sizeText : args.mid(4)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "RenderIcons: bad size '%s'\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter);
        }
        const QString dir = QStringLiteral("%1/%2x%2/%3").arg(args[1]).arg(size).arg(args[2]);
        QSaveFile file(dir + QLatin1Char('/') + args[3] + QStringLiteral(".png"));
        if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") ||
            !file.commit()) {
            std::fprintf(stderr, "RenderIcons: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
