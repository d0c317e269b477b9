// Renders our SVG pictures to PNG files: the application icon at the sizes the
// desktop wants, and contact sheets of the toolbar icons to look them over.
//
//   quadrel_svg_render IN.svg OUT.png SIZE
//   quadrel_svg_render --sheet OUT.png COLUMNS IN.svg...
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

QImage render(const QString& path, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

int renderOne(const QString& in, const QString& out, int side) {
    QSvgRenderer probe(in);
    if (!probe.isValid()) {
        std::fprintf(stderr, "svg_render: cannot read %s\n", qPrintable(in));
        return 1;
    }
    // A square size for icons; pictures keep their own proportions.
    QSize size(side, side);
    const QSize natural = probe.defaultSize();
    if (natural.width() != natural.height() && natural.width() > 0)
        size = QSize(side, side * natural.height() / natural.width());
    const QImage image = render(in, size);
    if (image.isNull() || !image.save(out, "PNG")) {
        std::fprintf(stderr, "svg_render: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

// Each icon at 96 pixels for the details and at its natural 32 pixels, with its
// name under it.
int renderSheet(const QString& out, int columns, const QStringList& files) {
    const int cellW = 200, cellH = 132;
    const int rows = (int(files.size()) + columns - 1) / columns;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xF3, 0xF4, 0xF6));
    QPainter p(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    for (int i = 0; i < files.size(); ++i) {
        const int x = (i % columns) * cellW, y = (i / columns) * cellH;
        p.setPen(QColor(0xD8, 0xDB, 0xE0));
        p.drawRect(x, y, cellW - 1, cellH - 1);
        const QImage big = render(files[i], QSize(96, 96));
        const QImage small = render(files[i], QSize(32, 32));
        p.drawImage(x + 8, y + 8, big);
        p.drawImage(x + 116, y + 16, small);
        p.setPen(Qt::black);
        p.drawText(QRect(x + 4, y + cellH - 22, cellW - 8, 18), Qt::AlignCenter,
                   QFileInfo(files[i]).completeBaseName());
    }
    p.end();
    return sheet.save(out, "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() >= 4 && args[0] == QLatin1String("--sheet")) {
        // Names on the sheet need fonts, and fonts need the GUI application.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return renderSheet(args[1], args[2].toInt(), args.mid(3));
    }
    // Our icons hold no text, so a build renders them without a GUI application.
    if (args.size() == 3)
        return renderOne(args[0], args[1], args[2].toInt());
    std::fprintf(stderr, "usage: quadrel_svg_render IN.svg OUT.png SIZE\n"
                         "       quadrel_svg_render --sheet OUT.png COLUMNS IN.svg...\n");
    return 2;
}
