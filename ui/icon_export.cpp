// didirade_icon_export: writes the program's icon as the files a desktop looks up, an SVG and
// PNGs of given sizes, from the same drawing as the window icon. The build runs it; it is not
// installed. With --ico it writes the Windows icon instead, which the Windows build cannot paint
// itself and so takes from the source tree: scripts/make-windows-icon runs it.
#include "ui/program_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <QBuffer>
#include <QtEndian>

#include <cstdio>

namespace {

using namespace didirade;

bool fail(const QString &path, const QString &reason)
{
    std::fprintf(
        stderr, "didirade_icon_export: %s: %s\n", qUtf8Printable(path), qUtf8Printable(reason));
    return false;
}

// A half-written file must not pass for a finished one, so each goes through a QSaveFile.
bool openOutput(QSaveFile &file)
{
    if (!QDir().mkpath(QFileInfo(file.fileName()).absolutePath()))
        return fail(file.fileName(), QStringLiteral("cannot create its folder"));
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.fileName(), file.errorString());
    return true;
}

bool commit(QSaveFile &file)
{
    return file.commit() || fail(file.fileName(), file.errorString());
}

bool writeSvg(const QString &path)
{
    QSaveFile file(path);
    if (!openOutput(file))
        return false;
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(QSize(kProgramIconDesignSize, kProgramIconDesignSize));
    generator.setViewBox(QRect(0, 0, kProgramIconDesignSize, kProgramIconDesignSize));
    // At 96 dots per inch the page is as many CSS pixels wide as the drawing.
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("Didirade"));
    generator.setDescription(QStringLiteral("The Didirade program icon"));
    QPainter painter;
    if (!painter.begin(&generator))
        return fail(path, QStringLiteral("cannot paint the SVG"));
    // No text is drawn, yet every group states a font: a fixed one keeps its size valid and the
    // file the same on every machine.
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(12);
    painter.setFont(font);
    PaintProgramIcon(painter);
    painter.end();
    return commit(file);
}

bool writePng(int size, const QString &path)
{
    QSaveFile file(path);
    if (!openOutput(file))
        return false;
    if (!ProgramIconImage(size).save(&file, "PNG"))
        return fail(path, QStringLiteral("cannot encode the PNG"));
    return commit(file);
}

// The sizes Windows asks an icon for: lists, title bars, the desktop, and large views.
constexpr int kWindowsIconSizes[] = {16, 24, 32, 48, 256};

void putLittle16(QByteArray &out, int value)
{
    char bytes[2];
    qToLittleEndian(static_cast<quint16>(value), bytes);
    out.append(bytes, 2);
}

void putLittle32(QByteArray &out, qint64 value)
{
    char bytes[4];
    qToLittleEndian(static_cast<quint32>(value), bytes);
    out.append(bytes, 4);
}

// One image as Windows' icon format holds it: a 32-bit bitmap, rows from the bottom, twice as tall
// as it is for the mask that follows it (a set bit where the icon is clear), which every version of
// Windows reads; 256 pixels as a PNG, as Windows stores its large icons.
QByteArray iconImage(int size)
{
    const QImage image = ProgramIconImage(size).convertToFormat(QImage::Format_ARGB32);
    if (size >= 256) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray bitmap;
    putLittle32(bitmap, 40); // the header's size
    putLittle32(bitmap, size);
    putLittle32(bitmap, size * 2);
    putLittle16(bitmap, 1); // planes
    putLittle16(bitmap, 32); // bits per pixel
    putLittle32(bitmap, 0); // not compressed
    putLittle32(bitmap, size * size * 4 + maskStride * size);
    for (int i = 0; i < 4; ++i)
        putLittle32(bitmap, 0); // resolution and palette: none
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            bitmap.append(static_cast<char>(qBlue(pixel)));
            bitmap.append(static_cast<char>(qGreen(pixel)));
            bitmap.append(static_cast<char>(qRed(pixel)));
            bitmap.append(static_cast<char>(qAlpha(pixel)));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        bitmap.append(row);
    }
    return bitmap;
}

bool writeIco(const QString &path)
{
    QSaveFile file(path);
    if (!openOutput(file))
        return false;
    const int count = static_cast<int>(std::size(kWindowsIconSizes));
    QByteArray directory;
    putLittle16(directory, 0);
    putLittle16(directory, 1); // an icon
    putLittle16(directory, count);
    QByteArray images;
    qint64 offset = 6 + 16 * count;
    for (const int size : kWindowsIconSizes) {
        const QByteArray image = iconImage(size);
        directory.append(static_cast<char>(size >= 256 ? 0 : size)); // 0 stands for 256
        directory.append(static_cast<char>(size >= 256 ? 0 : size));
        directory.append(2, '\0'); // no palette, reserved
        putLittle16(directory, 1); // planes
        putLittle16(directory, 32); // bits per pixel
        putLittle32(directory, image.size());
        putLittle32(directory, offset);
        offset += image.size();
        images.append(image);
    }
    if (file.write(directory + images) != directory.size() + images.size())
        return fail(path, file.errorString());
    return commit(file);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--ico") == 0)
        return writeIco(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc < 2 || argc % 2 != 0) {
        std::fputs("usage: didirade_icon_export SVG_FILE [SIZE PNG_FILE]...\n"
                   "       didirade_icon_export --ico ICO_FILE\n",
            stderr);
        return 64;
    }
    if (!writeSvg(QString::fromLocal8Bit(argv[1])))
        return 1;
    for (int i = 2; i < argc; i += 2) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size < 1 || size > 4096) {
            std::fprintf(stderr, "didirade_icon_export: not a size in pixels: %s\n", argv[i]);
            return 64;
        }
        if (!writePng(size, QString::fromLocal8Bit(argv[i + 1])))
            return 1;
    }
    return 0;
}
