// The About box: its texts, its icon and the three ways it closes.
#include "ui/about_box.h"
#include "ui/program_icon.h"
#include "window_checks.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace didirade;
using namespace didirade::test;

namespace {

// Returns the text of the QLabel with the given object name; the tests look labels up by the names
// the box gives them.
QString labelText(QWidget *box, const char *name)
{
    return box->findChild<QLabel *>(QString::fromLatin1(name))->text();
}

} // namespace

class AboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheSameTextsAtEveryOpening();
    void showsTheMainWindowsIcon();
    void closes_data();
    void closes();
    void fitsEveryLook_data();
    void fitsEveryLook();
    void comesOutNearTheDesign_data();
    void comesOutNearTheDesign();
};

void AboutBoxTest::showsTheSameTextsAtEveryOpening()
{
    for (int opening = 0; opening < 2; ++opening) {
        frmAbout box;
        QCOMPARE(box.windowTitle(), QStringLiteral("Didirade のバージョン情報"));
        QCOMPARE(labelText(&box, "lblTitle"), QStringLiteral("Didirade"));
        QCOMPARE(labelText(&box, "lblVersion"), QStringLiteral("Version 0.1.1"));
        QCOMPARE(labelText(&box, "lblCopyright").split(u'\n').size(), 2);
    }
}

void AboutBoxTest::showsTheMainWindowsIcon()
{
    QWidget mainWindow;
    mainWindow.setWindowIcon(ProgramIcon());
    frmAbout box(&mainWindow);

    // The size is taken in device-independent pixels, so the main window's icon is rendered at the
    // same logical size as the label's pixmap, whatever the screen's scale.
    const QPixmap shown = box.findChild<QLabel *>(QStringLiteral("imgIcon"))->pixmap();
    const QSize size = shown.deviceIndependentSize().toSize();
    QCOMPARE(shown.toImage(), mainWindow.windowIcon().pixmap(size).toImage());
    // A null pixmap would make both images empty and let the comparison pass, so the pixmap must
    // also be non-null.
    QCOMPARE(shown.isNull(), false);
}

void AboutBoxTest::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter presses OK") << QStringLiteral("enter");
    QTest::newRow("Escape closes") << QStringLiteral("escape");
    QTest::newRow("OK button") << QStringLiteral("ok");
}

void AboutBoxTest::closes()
{
    QFETCH(QString, how);
    frmAbout box;
    box.show();
    // The box must be active for keys to reach it and for the focus check that follows.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QPushButton *ok = box.findChild<QPushButton *>(QStringLiteral("cmdOK"));
    // OK starts with the focus, which is what lets Enter press it.
    QCOMPARE(QApplication::focusWidget(), ok);

    if (how == QStringLiteral("enter"))
        QTest::keyClick(&box, Qt::Key_Return);
    else if (how == QStringLiteral("escape"))
        QTest::keyClick(&box, Qt::Key_Escape);
    else
        ok->click();

    // Each of the three ways must leave the box hidden.
    QCOMPARE(box.isVisible(), false);
}

void AboutBoxTest::fitsEveryLook_data()
{
    AddLookRows();
}

void AboutBoxTest::fitsEveryLook()
{
    const RowLook look;
    frmAbout box;
    box.show();

    // LookProblems gives a list of problems. Joined, it prints them all when a row fails, and it
    // is an empty string when there are none.
    QCOMPARE(LookProblems(&box).join(QStringLiteral("; ")), QString());
}

void AboutBoxTest::comesOutNearTheDesign_data()
{
    AddDesignLookRow();
}

void AboutBoxTest::comesOutNearTheDesign()
{
    const RowLook look;
    frmAbout box;
    box.show();

    // An empty string from FarFromDesign means the shown size is close enough to the 297 by 120
    // design size, judged with the two factors it is given.
    QCOMPARE(FarFromDesign(box.size(), QSize(297, 120), 1.1, 1.1), QString());
}

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
