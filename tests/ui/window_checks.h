// Checks every window test makes: no caption is cut and no two controls overlap.
#pragma once

#include "ui/caption_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <QtTest>

namespace didirade::test {

/// Controls whose caption needs more room than they have, or that stick out of their parent.
inline QStringList CutCaptions(const QWidget *window)
{
    QStringList cut;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (control->isHidden() || control->isWindow() || control->objectName().isEmpty())
            continue;
        const QSize needed = CaptionSize(control);
        const QRect inParent(QPoint(0, 0), control->parentWidget()->size());
        if (needed.width() > control->width() || needed.height() > control->height()
            || !inParent.contains(control->geometry()))
            cut << control->objectName();
    }
    return cut;
}

/// Pairs of visible controls of one parent that cover each other, as "a/b".
inline QStringList OverlappingControls(const QWidget *window)
{
    QStringList overlapping;
    QList<const QWidget *> parents {window};
    for (const QWidget *control : window->findChildren<QWidget *>())
        parents << control;
    for (const QWidget *parent : parents) {
        const auto children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QWidget *a = children.at(i);
                const QWidget *b = children.at(j);
                if (!a->isHidden() && !b->isHidden() && !a->isWindow() && !b->isWindow()
                    && !a->objectName().isEmpty() && !b->objectName().isEmpty()
                    && ShownArea(a).intersects(ShownArea(b)))
                    overlapping << a->objectName() + u'/' + b->objectName();
            }
        }
    }
    return overlapping;
}

/// Fonts the windows must fit: the system's, and a Japanese one at two sizes ("" is the
/// system's).
inline void AddFontRows()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::newRow("system font") << QString() << 0;
    QTest::newRow("Noto Sans CJK JP 9 points") << QStringLiteral("Noto Sans CJK JP") << 9;
    QTest::newRow("Noto Sans CJK JP 12 points") << QStringLiteral("Noto Sans CJK JP") << 12;
}

/// Sets the application font of the current row for as long as it lives.
class RowFont
{
public:
    RowFont()
        : m_saved(QApplication::font())
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        if (!family.isEmpty())
            QApplication::setFont(QFont(family, points));
    }
    ~RowFont() { QApplication::setFont(m_saved); }
    RowFont(const RowFont &) = delete;
    RowFont &operator=(const RowFont &) = delete;

private:
    QFont m_saved;
};

} // namespace didirade::test
