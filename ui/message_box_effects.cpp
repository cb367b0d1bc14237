#include "ui/message_box_effects.h"

#include "ui/editor_launcher.h"
#include "ui/path_text.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

namespace didirade {

namespace {

const QString kDetailsName = QStringLiteral("詳細");

// The icon bits of the platform's message box style numbers.
QMessageBox::Icon iconOf(int style)
{
    switch (style & 0xF0) {
    case 0x10:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The message box wraps text at about 500 pixels, which breaks the conversion messages in the
// middle of a sentence; give the label room for its longest line while the box may be that wide.
// The box is never wider than the screen less 480 pixels, nor than 1000 (on a screen of 1024 or
// less, the screen): a label wider than that would be cut off, so a longer line wraps instead.
void keepLinesWhole(QMessageBox &box, const QString &lines)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    int widest = 0;
    for (const QString &line : lines.split(u'\n'))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    const QScreen *screen = box.screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : widest;
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    // What the icon and the margins beside the label take.
    const int beside = box.sizeHint().width() - label->sizeHint().width();
    label->setMinimumWidth(std::min(widest + 2, boxLimit - beside));
}

// What the icon shows, for a listener: an information icon and a stop icon look alike to none.
QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information:
        return QStringLiteral("情報のアイコン");
    case QMessageBox::Warning:
        return QStringLiteral("警告のアイコン");
    case QMessageBox::Critical:
        return QStringLiteral("エラーのアイコン");
    case QMessageBox::Question:
        return QStringLiteral("質問のアイコン");
    case QMessageBox::NoIcon:
        break;
    }
    return {};
}

// The details hold the cause of a failure: once shown they are named, and Tab reaches them so
// that a keyboard or a screen reader can read them (Qt leaves them out of the focus chain).
void makeDetailsReachable(QMessageBox &box)
{
    auto *details = box.findChild<QTextEdit *>();
    if (!details)
        return;
    details->setAccessibleName(kDetailsName);
    details->setFocusPolicy(Qt::StrongFocus);
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(
    const QString &text, const QString &title, int style, const QString &details, QWidget *parent)
{
    QString lines = text;
    lines.replace(u'\r', u'\n');
    auto box = std::make_unique<QMessageBox>(iconOf(style), title, lines, QMessageBox::Ok, parent);
    // A file name may hold "<": the message is never markup.
    box->setTextFormat(Qt::PlainText);
    keepLinesWhole(*box, lines);
    if (auto *icon = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        icon->setAccessibleName(iconName(box->icon()));
    if (!details.isEmpty()) {
        box->setDetailedText(details);
        makeDetailsReachable(*box);
    }
    return box;
}

MessageBoxEffects::MessageBoxEffects(const EditorLauncher &launcher)
    : m_launcher(launcher)
{ }

void MessageBoxEffects::showMessage(const std::u16string &text, const std::u16string &title,
    int style, const std::u16string &details)
{
    const auto box
        = MakeMessageBox(QString::fromStdU16String(text), QString::fromStdU16String(title), style,
            QString::fromStdU16String(details), QApplication::activeWindow());
    box->exec();
}

void MessageBoxEffects::startEditor(
    const std::u16string &editorCommand, const std::filesystem::path &file)
{
    // Not starting is not reported: the user has already seen the outcome.
    m_launcher.start(QString::fromStdU16String(editorCommand), FromPath(file));
}

} // namespace didirade
