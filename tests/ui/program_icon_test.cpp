// The icon files the build paints for the desktop: the PNGs show the design's colours where the
// design puts them, the SVG draws the same picture, and the window icon is the same drawing.
#include "ui/program_icon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace didirade;

namespace {

const QString kIconDir = QStringLiteral(DIDIRADE_ICON_DIR);

QString pngPath(int size)
{
    return kIconDir + QStringLiteral("/%1x%1/apps/didirade.png").arg(size);
}

QString svgPath()
{
    return kIconDir + QStringLiteral("/scalable/apps/didirade.svg");
}

QImage readPng(int size)
{
    return QImage(pngPath(size)).convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one channel, alpha included.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// Where two pictures of one size differ by more than rounding, or nothing.
QString worstDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int d = distance(a.pixel(x, y), b.pixel(x, y));
            if (d > worst) {
                worst = d;
                worstAt = QPoint(x, y);
            }
        }
    }
    if (worst <= 8)
        return {};
    return QStringLiteral("pixel %1,%2 differs by %3").arg(worstAt.x()).arg(worstAt.y()).arg(worst);
}

} // namespace

class ProgramIconTest : public QObject
{
    Q_OBJECT

private slots:
    void pngsShowTheDesign_data();
    void pngsShowTheDesign();
    void svgDrawsTheSamePicture_data();
    void svgDrawsTheSamePicture();
    void windowIconIsTheSameDrawing();
    void windowsIconIsTheSameDrawing();
};

void ProgramIconTest::pngsShowTheDesign_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QPointF>("point"); // in the design's 64 by 64 square
    QTest::addColumn<QRgb>("colour");

    const QRgb clear = qRgba(0, 0, 0, 0);
    const QRgb tile = qRgb(0x2E, 0x6D, 0xA4);
    const QRgb paper = qRgb(0xFF, 0xFF, 0xFF);
    const QRgb arrow = qRgb(0xF2, 0xA9, 0x00);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QByteArray at = QByteArray::number(size) + " px: ";
        QTest::newRow(at + "corner outside the tile is clear") << size << QPointF(0, 0) << clear;
        QTest::newRow(at + "far corner is clear") << size << QPointF(63.9, 63.9) << clear;
        QTest::newRow(at + "tile above the sheets is blue") << size << QPointF(32, 5) << tile;
        // Smaller icons blur the lines of the sheet into their paper.
        if (size >= 32) {
            QTest::newRow(at + "second sheet is white") << size << QPointF(46, 28.5) << paper;
            QTest::newRow(at + "arrow head is amber") << size << QPointF(29, 54) << arrow;
        }
    }
}

void ProgramIconTest::pngsShowTheDesign()
{
    QFETCH(int, size);
    QFETCH(QPointF, point);
    QFETCH(QRgb, colour);

    const QImage png = readPng(size);
    QVERIFY2(!png.isNull(), qPrintable(pngPath(size)));
    QCOMPARE(png.size(), QSize(size, size));
    QVERIFY(png.hasAlphaChannel());
    const QPoint pixel = (point * size / kProgramIconDesignSize).toPoint();
    const QRgb seen = png.pixel(std::min(pixel.x(), size - 1), std::min(pixel.y(), size - 1));
    if (distance(seen, colour) > 8)
        QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is #%3, the design wants #%4")
                             .arg(pixel.x())
                             .arg(pixel.y())
                             .arg(seen, 8, 16, QLatin1Char('0'))
                             .arg(colour, 8, 16, QLatin1Char('0'))));
}

void ProgramIconTest::svgDrawsTheSamePicture_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::newRow(QByteArray::number(size) + " px") << size;
}

// Qt's SVG renderer reads the file on its own: a shape the SVG writer lost, moved or recoloured
// shows here.
void ProgramIconTest::svgDrawsTheSamePicture()
{
    QFETCH(int, size);
    QVERIFY2(QImageReader::supportedImageFormats().contains("svg"),
        "Qt's SVG image plugin is missing (Debian package libqt6svg6)");

    QImageReader reader(svgPath());
    reader.setScaledSize(QSize(size, size));
    const QImage svg = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!svg.isNull(), qPrintable(svgPath() + QStringLiteral(": ") + reader.errorString()));
    const QImage png = readPng(size);
    QCOMPARE(svg.size(), png.size());

    // Both go through Qt's raster painter, so only rounding may tell them apart.
    QVERIFY2(worstDifference(svg, png).isEmpty(), qPrintable(worstDifference(svg, png)));
}

void ProgramIconTest::windowIconIsTheSameDrawing()
{
    const QImage window
        = ProgramIcon().pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(window, readPng(64));
}

// The Windows icon is kept in the source tree (the Windows build cannot paint it): it must still be
// the window's drawing, at every size Windows asks for, as Qt's own icon reader sees it.
void ProgramIconTest::windowsIconIsTheSameDrawing()
{
    QVERIFY2(
        QImageReader::supportedImageFormats().contains("ico"), "Qt's ICO image plugin is missing");
    QImageReader reader(QStringLiteral(DIDIRADE_WINDOWS_ICON), "ico");
    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        sizes << image.width();
        const QImage drawn = ProgramIconImage(image.width()).convertToFormat(QImage::Format_ARGB32);
        const QString difference = worstDifference(image, drawn);
        QVERIFY2(difference.isEmpty(),
            qPrintable(QStringLiteral("%1 px: ").arg(image.width()) + difference
                + QStringLiteral("; run scripts/make-windows-icon")));
    }
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int> {16, 24, 32, 48, 256}));
}

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
