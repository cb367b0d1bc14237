// The conversion's messages as message boxes: icon by style, one OK button, lines as lines.
#include "ui/editor_launcher.h"
#include "ui/message_box_effects.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using namespace didirade;

// Each slot ending in _data fills a table whose rows QtTest runs through the slot of the same
// name, which reads the columns with QFETCH.
class MessageBoxEffectsTest : public QObject
{
    Q_OBJECT

private slots:
    void box_data();
    void box();
    void showMessageWaitsForOk();
};

void MessageBoxEffectsTest::box_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<int>("icon");

    // The input separates lines with carriage returns; the box must show each one as a newline, so
    // two in a row leave an empty line between.
    QTest::newRow("style 64 is information, empty line kept")
        << QStringLiteral("one\r\rthree") << 64 << QString() << QStringLiteral("one\n\nthree")
        << int(QMessageBox::Information);
    // The tags must come out as typed because the box keeps to plain text, and the report passes
    // unchanged into the detailed text.
    QTest::newRow("style 16 is stop, report behind details")
        << QStringLiteral("bad\r<b>file</b>") << 16 << QStringLiteral("line 3: team 1")
        << QStringLiteral("bad\n<b>file</b>") << int(QMessageBox::Critical);
}

void MessageBoxEffectsTest::box()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, details);
    QFETCH(QString, shownText);
    QFETCH(int, icon);

    const auto box = MakeMessageBox(text, QStringLiteral("Title"), style, details);

    QCOMPARE(box->windowTitle(), QStringLiteral("Title"));
    QCOMPARE(box->text(), shownText);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(box->detailedText(), details);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
}

void MessageBoxEffectsTest::showMessageWaitsForOk()
{
    const EditorLauncher launcher([](const QUrl &) { return false; });
    MessageBoxEffects effects(launcher);
    QString seenText;
    bool modal = false;
    // Runs once the event loop turns, which happens inside the modal box's own loop that
    // showMessage starts; it reads the box and clicks OK, ending that loop. With no modal box it
    // does nothing and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seenText = box->text();
        modal = box->isModal();
        box->button(QMessageBox::Ok)->click();
    });

    // Returns only after OK has been clicked, so the timer above must be set before this call.
    effects.showMessage(u"a\rb", u"T", 64, u"");

    QCOMPARE(seenText, QStringLiteral("a\nb"));
    QCOMPARE(modal, true);
}

QTEST_MAIN(MessageBoxEffectsTest)
#include "message_box_effects_test.moc"
