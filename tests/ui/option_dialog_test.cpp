// The options dialog: what it shows, what OK writes, what Cancel keeps, and the keyboard.
#include "settings/ini_file.h"
#include "settings/option_settings.h"
#include "ui/option_dialog.h"
#include "window_checks.h"
#include "window_world.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace didirade;
using namespace didirade::test;

namespace {

// Looks a check box up by object name among the dialog's children; findChild gives null when no
// child has that name.
QCheckBox *box(QWidget *dialog, const char *name)
{
    return dialog->findChild<QCheckBox *>(QString::fromLatin1(name));
}

QLineEdit *editorBox(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("txtTextEditor"));
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

// Types the text one character at a time, as a keyboard or an input method gives it;
// QTest::keyClicks takes Latin-1 only.
void typeText(QWidget *widget, const QString &text)
{
    // toUcs4 yields one code per character, so a character beyond U+FFFF, such as an emoji, goes
    // as one key event and not as two surrogate halves.
    for (const uint code : text.toUcs4()) {
        const char32_t character = code;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&character, 1),
            Qt::NoModifier);
    }
}

// The four keys as the settings file holds them, "-" for a missing key.
QStringList savedKeys(const WindowWorld &world)
{
    // Reads the file as raw bytes and looks each key up in the Option section. A missing key gives
    // "-" while an empty value gives an empty string, so the two stay apart: a file holding only
    // ConvertUniform=0 yields 0, -, -, -.
    const std::string bytes = world.read(QStringLiteral("Didirade.ini")).toStdString();
    QStringList values;
    for (const char16_t *key :
        {u"ConvertUniform", u"CutUniform", u"ExeTextEditor", u"TextEditor"}) {
        const auto value = ini::findValue(bytes, u"Option", key);
        values << (value ? QString::fromStdU16String(*value) : QStringLiteral("-"));
    }
    return values;
}

void setOptions(OptionSettings &options, int convert, int cut, int exe, const QString &editor)
{
    // The dialog works on these fields as 16-bit numbers; every value the tests pass fits.
    options.ConvertUniform = static_cast<std::int16_t>(convert);
    options.CutUniform = static_cast<std::int16_t>(cut);
    options.ExeTextEditor = static_cast<std::int16_t>(exe);
    options.TextEditor = editor.toStdU16String();
}

} // namespace

// Each slot ending in _data fills a table whose rows QtTest runs through the slot of the same
// name, which reads the columns with QFETCH.
class OptionDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheOptions_data();
    void showsTheOptions();
    void okWritesAllFourKeys_data();
    void okWritesAllFourKeys();
    void okWithAnEditorTheFileCannotHoldSavesTheRest_data();
    void okWithAnEditorTheFileCannotHoldSavesTheRest();
    void okThatCannotSaveSaysWhereAndWhy_data();
    void okThatCannotSaveSaysWhereAndWhy();
    void closingWithoutOkKeepsEverything_data();
    void closingWithoutOkKeepsEverything();
    void designateFile_data();
    void designateFile();
    void greyedBoxTicksOnClick();
    void keyboard();
    void fitsEveryLook_data();
    void fitsEveryLook();
    void comesOutNearTheDesign_data();
    void comesOutNearTheDesign();
};

void OptionDialogTest::showsTheOptions_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<Qt::CheckState>("state");
    // Only 0, 1 and 2 have a state of their own; any other stored number falls back to clear.
    QTest::newRow("0 shows clear") << 0 << Qt::Unchecked;
    QTest::newRow("1 shows ticked") << 1 << Qt::Checked;
    QTest::newRow("2 shows greyed") << 2 << Qt::PartiallyChecked;
    QTest::newRow("a hand-edited 7 shows clear") << 7 << Qt::Unchecked;
}

void OptionDialogTest::showsTheOptions()
{
    QFETCH(int, value);
    QFETCH(Qt::CheckState, state);
    WindowWorld world;
    // All three boxes get one value so a single loop can check them; the editor, with quotes and a
    // space, must show verbatim.
    setOptions(world.options, value, value, value, QStringLiteral("\"/opt/my editor/edit\" -n"));

    frmOption dialog(world.context());

    QCOMPARE(dialog.windowTitle(), QStringLiteral("オプション"));
    // Captions compare exactly, including the & marks that give the Alt shortcuts the keyboard
    // test uses.
    QCOMPARE(box(&dialog, "chkConvertUniform")->text(),
        QStringLiteral("UNIFORM項目の\"_h\"を\"1\"に、\"_v\"を\"2\"に変換する(&C)"));
    QCOMPARE(box(&dialog, "chkCutUniform")->text(),
        QStringLiteral("UNIFORM項目が4文字以上の場合、強制的に3文字にカットする(&U)"));
    QCOMPARE(box(&dialog, "chkExeTextEditor")->text(),
        QStringLiteral("変換後のチームデータのテキストファイルをテキストエディタで表示する(&S)"));
    for (const char *name : {"chkConvertUniform", "chkCutUniform", "chkExeTextEditor"})
        QCOMPARE(box(&dialog, name)->checkState(), state);
    QCOMPARE(editorBox(&dialog)->text(), QStringLiteral("\"/opt/my editor/edit\" -n"));
    QCOMPARE(dialog.findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(),
        QStringLiteral("変換オプション"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblTextEditor"))->text(),
        QStringLiteral("使用するテキストエディタ(&E):"));
    QCOMPARE(button(&dialog, "cmdDesignateFile")->text(), QStringLiteral("..."));
    QCOMPARE(button(&dialog, "cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(button(&dialog, "cmdCancel")->text(), QStringLiteral("キャンセル"));
}

void OptionDialogTest::okWritesAllFourKeys_data()
{
    QTest::addColumn<int>("convert");
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("exe");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("typedEditor"); // "keep": leave the box as shown
    // The four values the file must hold after OK, in the order savedKeys reads them.
    QTest::addColumn<QStringList>("saved");

    // The world starts with no settings file here, so OK must create it with all four keys.
    QTest::newRow("untouched defaults create the file")
        << 0 << 0 << 1 << QStringLiteral("notepad.exe") << QStringLiteral("keep")
        << QStringList {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
               QStringLiteral("notepad.exe")};
    QTest::newRow("greyed box saves 2")
        << 1 << 2 << 2 << QStringLiteral("gedit") << QStringLiteral("keep")
        << QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"),
               QStringLiteral("gedit")};
    QTest::newRow("editor stored exactly as typed")
        << 0 << 1 << 0 << QStringLiteral("gedit") << QStringLiteral(" kate  --new ")
        << QStringList {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
               QStringLiteral(" kate  --new ")};
    // An empty typed text clears the box and types nothing, so the key is written with an empty
    // value, which savedKeys reads as an empty string rather than "-".
    QTest::newRow("cleared editor stores an empty one")
        << 0 << 0 << 1 << QStringLiteral("gedit") << QString()
        << QStringList {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QString()};
}

void OptionDialogTest::okWritesAllFourKeys()
{
    QFETCH(int, convert);
    QFETCH(int, cut);
    QFETCH(int, exe);
    QFETCH(QString, editor);
    QFETCH(QString, typedEditor);
    QFETCH(QStringList, saved);
    WindowWorld world;
    setOptions(world.options, convert, cut, exe, editor);
    frmOption dialog(world.context());
    dialog.show();
    if (typedEditor != QStringLiteral("keep")) {
        editorBox(&dialog)->clear();
        // keyClicks is enough here, since these rows type Latin-1 text only.
        QTest::keyClicks(editorBox(&dialog), typedEditor);
    }

    button(&dialog, "cmdOK")->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.isVisible(), false);
    // Both the file and the options in memory must match; numbers go through QString::number so
    // one list of text checks both.
    QCOMPARE(savedKeys(world), saved);
    QCOMPARE(QString::number(world.options.ConvertUniform), saved.at(0));
    QCOMPARE(QString::number(world.options.CutUniform), saved.at(1));
    QCOMPARE(QString::number(world.options.ExeTextEditor), saved.at(2));
    QCOMPARE(QString::fromStdU16String(world.options.TextEditor), saved.at(3));
}

void OptionDialogTest::okWithAnEditorTheFileCannotHoldSavesTheRest_data()
{
    QTest::addColumn<QString>("typedEditor");
    // The character the file cannot hold and its code point in upper-case hex, at least four
    // digits: é gives 00E9, while the emoji's five digits stand as they are.
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("code");
    QTest::newRow("emoji") << QStringLiteral("/opt/🎹/synth-edit") << QStringLiteral("🎹")
                           << QStringLiteral("1F3B9");
    QTest::newRow("accented letter, code of four digits")
        << QStringLiteral("/home/rené/bin/vi") << QStringLiteral("é") << QStringLiteral("00E9");
}

void OptionDialogTest::okWithAnEditorTheFileCannotHoldSavesTheRest()
{
    QFETCH(QString, typedEditor);
    QFETCH(QString, character);
    QFETCH(QString, code);
    WindowWorld world;
    // The file is written beforehand with CRLF line ends, so the check at the end can show that
    // only the changed key moved.
    world.write(QStringLiteral("Didirade.ini"),
        "[Option]\r\nConvertUniform=0\r\nCutUniform=0\r\nExeTextEditor=1\r\nTextEditor=gedit\r\n");
    setOptions(world.options, 0, 0, 1, QStringLiteral("gedit"));
    frmOption dialog(world.context());
    dialog.show();
    // A second change, to a key the file can hold, lets the test tell saving the rest apart from
    // saving nothing.
    box(&dialog, "chkCutUniform")->click();
    editorBox(&dialog)->clear();
    typeText(editorBox(&dialog), typedEditor);
    // Checks that the text arrived whole before OK, so a failure later lies in saving and not in
    // typing.
    QCOMPARE(editorBox(&dialog)->text(), typedEditor);

    button(&dialog, "cmdOK")->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Exactly one message: the failure is told once, and OK still accepts the dialog.
    QCOMPARE(world.effects.messages.size(), std::size_t {1});
    const ShownMessage &message = world.effects.messages.front();
    QCOMPARE(
        QString::fromStdU16String(message.title), QStringLiteral("テキストエディタの保存失敗"));
    QCOMPARE(message.style, 48);
    // Lines are separated by carriage returns, as in the texts the message-box test turns into
    // lines.
    QCOMPARE(QString::fromStdU16String(message.text),
        QStringLiteral("使用するテキストエディタの「") + character + QStringLiteral("」（U+") + code
            + QStringLiteral(
                "）は、\r設定ファイルに保存できない文字です。\r"
                "ほかのオプションは保存しました。テキストエディタの設定は以前のままです。\r\r"
                "この文字を含まない場所にあるテキストエディタを指定してください。\r"
                "指定したテキストエディタは、このプログラムを終了するまで有効です。"));
    QCOMPARE(QString::fromStdU16String(message.details), QString());
    // Byte for byte: CutUniform becomes 1, TextEditor keeps gedit, and the keys' order and CRLF
    // line ends stay.
    QCOMPARE(world.read(QStringLiteral("Didirade.ini")),
        QByteArray("[Option]\r\nConvertUniform=0\r\nCutUniform=1\r\nExeTextEditor=1\r\n"
                   "TextEditor=gedit\r\n"));
    // In effect for the run all the same.
    QCOMPARE(QString::fromStdU16String(world.options.TextEditor), typedEditor);
    QCOMPARE(world.options.CutUniform, std::int16_t {1});
}

void OptionDialogTest::okThatCannotSaveSaysWhereAndWhy_data()
{
    QTest::addColumn<QString>("editor");
    QTest::newRow("editor the file holds") << QStringLiteral("notepad.exe");
    // Here the editor also cannot be held, yet the message count below stays one and its text is
    // the write failure.
    QTest::newRow("editor the file cannot hold: only the failure is told")
        << QStringLiteral("/opt/🎹/synth-edit");
}

void OptionDialogTest::okThatCannotSaveSaysWhereAndWhy()
{
    QFETCH(QString, editor);
    // A file where the settings' folder should be: nothing can be saved there.
    WindowWorld world;
    // A file named config stands where the settings path needs a folder, so the folder for
    // Didirade.ini cannot be made.
    world.write(QStringLiteral("config"), "not a folder");
    ProgramContext context = world.context();
    const QString settingsFile = world.path(QStringLiteral("config/didirade/Didirade.ini"));
    // Only this copy of the context points at the unreachable file; the dialog is given the copy.
    context.settingsFile = ToPath(settingsFile);
    setOptions(world.options, 0, 0, 1, editor);
    frmOption dialog(context);
    dialog.show();
    box(&dialog, "chkCutUniform")->click();

    button(&dialog, "cmdOK")->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(world.options.CutUniform, std::int16_t {1}); // in effect for the run all the same
    QCOMPARE(world.effects.messages.size(), std::size_t {1});
    const ShownMessage &message = world.effects.messages.front();
    QCOMPARE(QString::fromStdU16String(message.title), QStringLiteral("オプションの保存失敗"));
    QCOMPARE(message.style, 48);
    const QString text = QString::fromStdU16String(message.text);
    // The reason between the parentheses is not fixed by the test, so only the text before and
    // after it is compared.
    const QString head = QStringLiteral("オプションを保存できませんでした。\r設定ファイル「")
        + settingsFile + QStringLiteral("」に書き込めません: 書き込めませんでした（");
    QVERIFY2(text.startsWith(head), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(
                 "）\r\r変更したオプションは、このプログラムを終了するまで有効です。")),
        qPrintable(text));
}

void OptionDialogTest::closingWithoutOkKeepsEverything_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("settingsFileBefore");
    // This row checks that closing without OK creates no file when none was there.
    QTest::newRow("Cancel button, no file") << QStringLiteral("cancel") << false;
    QTest::newRow("Cancel button, file kept") << QStringLiteral("cancel") << true;
    QTest::newRow("Escape key") << QStringLiteral("escape") << true;
    QTest::newRow("window closed") << QStringLiteral("close") << true;
}

void OptionDialogTest::closingWithoutOkKeepsEverything()
{
    QFETCH(QString, how);
    QFETCH(bool, settingsFileBefore);
    WindowWorld world;
    // A comment line the program does not write, so any rewrite of the file would show in the
    // comparison.
    const QByteArray before("[Option]\r\nConvertUniform=0\r\n; mine\r\n");
    if (settingsFileBefore)
        world.write(QStringLiteral("Didirade.ini"), before);
    // ExeTextEditor starts at 2 so the reopened dialog can prove the greyed state survived.
    setOptions(world.options, 0, 1, 2, QStringLiteral("gedit"));
    frmOption dialog(world.context());
    dialog.show();
    // Waits until the dialog is the active window, since the Escape key and the close must reach
    // it.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Changes that every way of closing without OK must throw away.
    box(&dialog, "chkConvertUniform")->click();
    box(&dialog, "chkCutUniform")->click();
    editorBox(&dialog)->setText(QStringLiteral("vim"));

    if (how == QStringLiteral("cancel"))
        button(&dialog, "cmdCancel")->click();
    else if (how == QStringLiteral("escape"))
        QTest::keyClick(editorBox(&dialog), Qt::Key_Escape);
    else
        dialog.close();

    QCOMPARE(dialog.isVisible(), false);
    // Cancel, Escape and the window's close must all end as rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(world.options.ConvertUniform, 0);
    QCOMPARE(world.options.CutUniform, 1);
    QCOMPARE(world.options.ExeTextEditor, 2);
    QCOMPARE(QString::fromStdU16String(world.options.TextEditor), QStringLiteral("gedit"));
    // The file exists afterwards just when it existed before: closing without OK creates none.
    QCOMPARE(QFile::exists(world.settingsFile()), settingsFileBefore);
    if (settingsFileBefore)
        QCOMPARE(world.read(QStringLiteral("Didirade.ini")), before);

    // Opened again, it shows the options as they were.
    frmOption again(world.context());
    // The new dialog reads the options from memory, which still hold 0, 2 and gedit.
    QCOMPARE(box(&again, "chkConvertUniform")->checkState(), Qt::Unchecked);
    QCOMPARE(box(&again, "chkExeTextEditor")->checkState(), Qt::PartiallyChecked);
    QCOMPARE(editorBox(&again)->text(), QStringLiteral("gedit"));
}

void OptionDialogTest::designateFile_data()
{
    QTest::addColumn<QString>("answer"); // empty: the user cancels
    QTest::addColumn<QString>("shown");
    // The chosen path replaces the whole text as given, without quotes even though it holds a
    // space.
    QTest::newRow("chosen program replaces the text unquoted")
        << QStringLiteral("/opt/my editor/edit") << QStringLiteral("/opt/my editor/edit");
    QTest::newRow("cancel keeps what was typed") << QString() << QStringLiteral("typed by hand");
}

void OptionDialogTest::designateFile()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    WindowWorld world;
    setOptions(world.options, 0, 0, 1, QStringLiteral("notepad.exe"));
    // Queues the file chooser's answer; the world records each request the dialog makes.
    world.dialogs.answers << answer;
    frmOption dialog(world.context());
    editorBox(&dialog)->setText(QStringLiteral("typed by hand"));

    button(&dialog, "cmdDesignateFile")->click();

    QCOMPARE(editorBox(&dialog)->text(), shown);
    QCOMPARE(world.dialogs.requests.size(), 1);
    const FileDialogRequest &request = world.dialogs.requests.first();
    QCOMPARE(request.kind, QStringLiteral("open"));
    QCOMPARE(request.owner, QStringLiteral("frmOption"));
    QCOMPARE(request.labels,
        (QStringList {
            QStringLiteral("実行可能ファイル(*.exe)"), QStringLiteral("全てのファイル(*.*)")}));
    QCOMPARE(request.patterns, (QStringList {QStringLiteral("*.exe"), QStringLiteral("*.*")}));
    // The chooser opens in the current working folder.
    QCOMPARE(request.initialFolder, QDir::currentPath());
    // Only Windows has .exe programs; elsewhere the chooser must show files at once.
#ifdef Q_OS_WIN
    QCOMPARE(
        request.labels.value(request.selectedFilter), QStringLiteral("実行可能ファイル(*.exe)"));
#else
    QCOMPARE(request.labels.value(request.selectedFilter), QStringLiteral("全てのファイル(*.*)"));
#endif

    // Only OK stores the choice.
    button(&dialog, "cmdCancel")->click();
    QCOMPARE(QString::fromStdU16String(world.options.TextEditor), QStringLiteral("notepad.exe"));
}

void OptionDialogTest::greyedBoxTicksOnClick()
{
    WindowWorld world;
    // A stored 2 starts the convert box greyed.
    setOptions(world.options, 2, 0, 1, QStringLiteral("notepad.exe"));
    frmOption dialog(world.context());
    QCheckBox *convert = box(&dialog, "chkConvertUniform");

    QStringList states;
    for (int click = 0; click < 3; ++click) {
        convert->click();
        // Qt::CheckState as a number: 0 clear, 1 greyed, 2 ticked; a 1 never coming back shows the
        // box has left the greyed state.
        states << QString::number(convert->checkState());
    }

    // Ticked, clear, ticked: once touched the box has two states.
    QCOMPARE(states, (QStringList {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2")}));
}

void OptionDialogTest::keyboard()
{
    WindowWorld world;
    setOptions(world.options, 0, 0, 1, QStringLiteral("notepad.exe"));
    frmOption dialog(world.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Focus starts on the first check box.
    QCOMPARE(QApplication::focusWidget(), box(&dialog, "chkConvertUniform"));

    QStringList order {QApplication::focusWidget()->objectName()};
    // Seven Tabs pass all seven focusable widgets once and wrap round, so the eighth name equals
    // the first.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
        (QStringList {QStringLiteral("chkConvertUniform"), QStringLiteral("chkCutUniform"),
            QStringLiteral("chkExeTextEditor"), QStringLiteral("txtTextEditor"),
            QStringLiteral("cmdDesignateFile"), QStringLiteral("cmdOK"),
            QStringLiteral("cmdCancel"), QStringLiteral("chkConvertUniform")}));

    // Alt+E is the label's &E mark and must move focus to the text box it names.
    QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), editorBox(&dialog));
    // Enter in the text box presses nothing: OK is not the default button.
    QTest::keyClick(editorBox(&dialog), Qt::Key_Return);
    QCOMPARE(dialog.isVisible(), true);
    // No file request either: Return did not press the ... button.
    QCOMPARE(world.dialogs.requests.size(), 0);
    // Alt+U, from the &U caption, ticks the clear cut box; QTRY_COMPARE retries until the state
    // arrives.
    QTest::keyClick(&dialog, Qt::Key_U, Qt::AltModifier);
    QTRY_COMPARE(box(&dialog, "chkCutUniform")->checkState(), Qt::Checked);

    button(&dialog, "cmdOK")->setFocus();
    // Return on the focused OK button presses it, accepting the dialog and storing the ticked cut
    // box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(world.options.CutUniform, 1);
}

void OptionDialogTest::fitsEveryLook_data()
{
    AddLookRows();
}

void OptionDialogTest::fitsEveryLook()
{
    const RowLook look;
    WindowWorld world;
    // Values 1, 0 and 2 put each check state on screen at once, and the long editor path strains
    // the text box's width.
    setOptions(world.options, 1, 0, 2,
        QStringLiteral("/opt/とても長い名前のフォルダ/その中のフォルダ/さらに中のフォルダ/editor"));
    frmOption dialog(world.context());
    dialog.show();

    // LookProblems lists what it finds wrong; joining the list to an empty text means it found
    // nothing.
    QCOMPARE(LookProblems(&dialog).join(QStringLiteral("; ")), QString());
}

void OptionDialogTest::comesOutNearTheDesign_data()
{
    AddDesignLookRow();
}

void OptionDialogTest::comesOutNearTheDesign()
{
    const RowLook look;
    WindowWorld world;
    // No setOptions here: the dialog shows whatever options a fresh world holds.
    frmOption dialog(world.context());
    dialog.show();

    // Its longest check-box caption needs more width than the design gave it.
    QCOMPARE(FarFromDesign(dialog.size(), QSize(373, 208), 1.25, 1.1), QString());
}

QTEST_MAIN(OptionDialogTest)
#include "option_dialog_test.moc"
