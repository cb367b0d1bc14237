// Checks every window test makes, with Qt's own measures only: each control has the room its style
// asks for, no two controls overlap, each lies inside its parent, and each label's text fits.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <QtTest>

namespace didirade::test {

namespace detail {

inline QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The class's own hints, called past any override a window gives its controls, so that the check
// sees what the style asks for and not what the window's code says.
inline QSize qtMinimumSizeHint(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QPushButton *>(control))
        return button->QPushButton::minimumSizeHint();
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return box->QCheckBox::minimumSizeHint();
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->QLineEdit::minimumSizeHint();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->QLabel::minimumSizeHint();
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->QGroupBox::minimumSizeHint();
    return control->minimumSizeHint();
}

// Buttons and text boxes are drawn for their preferred height; less cuts their frame or text.
inline int qtPreferredHeight(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QPushButton *>(control))
        return button->QPushButton::sizeHint().height();
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->QLineEdit::sizeHint().height();
    return 0;
}

inline QList<const QWidget *> shownControls(const QWidget *window)
{
    QList<const QWidget *> controls;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isHidden() && !control->isWindow() && !control->objectName().isEmpty())
            controls << control;
    }
    return controls;
}

} // namespace detail

/// Shown controls smaller than Qt asks for, or outside their parent, each with what it has and
/// what it needs.
inline QStringList CrampedControls(const QWidget *window)
{
    QStringList cramped;
    for (const QWidget *control : detail::shownControls(window)) {
        const QSize needed = detail::qtMinimumSizeHint(control).expandedTo(
            QSize(0, detail::qtPreferredHeight(control)));
        if (control->width() < needed.width() || control->height() < needed.height()) {
            cramped << control->objectName() + u' ' + detail::sizeText(control->size()) + u'<'
                    + detail::sizeText(needed);
        }
        if (!QRect(QPoint(0, 0), control->parentWidget()->size()).contains(control->geometry()))
            cramped << control->objectName() + QStringLiteral(" outside its parent");
    }
    return cramped;
}

/// Labels whose text, laid out by the font as the label lays it out, does not fit inside them.
inline QStringList CutLabels(const QWidget *window)
{
    QStringList cut;
    for (const QWidget *control : detail::shownControls(window)) {
        const auto *label = qobject_cast<const QLabel *>(control);
        if (!label || label->text().isEmpty())
            continue;
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        const QRect room = label->contentsRect();
        const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
        if (needed.width() > room.width() || needed.height() > room.height()) {
            cut << label->objectName() + u' ' + detail::sizeText(room.size()) + u'<'
                    + detail::sizeText(needed.size());
        }
    }
    return cut;
}

/// Pairs of shown controls of one parent that cover each other, as "a/b".
inline QStringList OverlappingControls(const QWidget *window)
{
    QStringList overlapping;
    const QList<const QWidget *> controls = detail::shownControls(window);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget *a = controls.at(i);
            const QWidget *b = controls.at(j);
            if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                overlapping << a->objectName() + u'/' + b->objectName();
        }
    }
    return overlapping;
}

/// The looks the windows must fit: a Japanese application font at three sizes, in two styles.
inline void AddLookRows()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("points");
    for (const QString &style : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
        for (const int points : {9, 14, 20}) {
            const QString name
                = QStringLiteral("%1, Noto Sans CJK JP %2 pt").arg(style).arg(points);
            QTest::newRow(name.toUtf8().constData()) << style << points;
        }
    }
}

/// The look nearest the design's: the design was made for a 9 point Japanese font.
inline void AddDesignLookRow()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("points");
    QTest::newRow("Fusion, Noto Sans CJK JP 9 pt") << QStringLiteral("Fusion") << 9;
}

/// Empty when `size` is within the given factors of the designed size in each direction.
inline QString FarFromDesign(QSize size, QSize design, double widthFactor, double heightFactor)
{
    const auto near = [](int actual, int designed, double factor) {
        return actual <= designed * factor && actual * factor >= designed;
    };
    if (near(size.width(), design.width(), widthFactor)
        && near(size.height(), design.height(), heightFactor))
        return {};
    return detail::sizeText(size) + QStringLiteral(" is far from the design's ")
        + detail::sizeText(design);
}

/// Sets the style and the application font of the current row for as long as it lives.
class RowLook
{
public:
    RowLook()
        : m_savedFont(QApplication::font())
        , m_savedStyle(QApplication::style()->name())
    {
        QFETCH(QString, style);
        QFETCH(int, points);
        QVERIFY(QStyleFactory::keys().contains(style, Qt::CaseInsensitive));
        QApplication::setStyle(style);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), points));
    }
    ~RowLook()
    {
        QApplication::setFont(m_savedFont);
        QApplication::setStyle(m_savedStyle);
    }
    RowLook(const RowLook &) = delete;
    RowLook &operator=(const RowLook &) = delete;

private:
    QFont m_savedFont;
    QString m_savedStyle;
};

/// The window's font when it is not the one asked for: the checks would then measure another look.
inline QStringList FontProblems(const QWidget *window)
{
    const QString asked = window->font().family();
    const QString found = QFontInfo(window->font()).family();
    if (found == asked)
        return {};
    return {QStringLiteral("font %1 not found, %2 instead").arg(asked, found)};
}

/// Everything the checks above find wrong with a shown window, one problem per entry.
inline QStringList LookProblems(const QWidget *window)
{
    return FontProblems(window) + CrampedControls(window) + CutLabels(window)
        + OverlappingControls(window);
}

} // namespace didirade::test
