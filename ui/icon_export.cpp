// didirade_icon_export: writes the program's icon as the files a desktop looks up, an SVG and
// PNGs of given sizes, from the same drawing as the window icon. The build runs it; it is not
// installed.
#include "ui/program_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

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

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc % 2 != 0) {
        std::fputs("usage: didirade_icon_export SVG_FILE [SIZE PNG_FILE]...\n", stderr);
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
