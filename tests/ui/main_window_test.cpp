// The main window driven as a user would: start-up, the enable rule, browsing, converting, the
// read-me button, dropping files and the keyboard.
#include "file_bytes.h"
#include "settings/option_settings.h"
#include "text/cp932.h"
#include "ui/main_window.h"
#include "ui/path_text.h"
#include "ui/start_up.h"
#include "window_checks.h"
#include "window_world.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using namespace didirade;
using namespace didirade::test;

namespace {

// Drives frmRURAR, built from a WindowWorld context, through clicks, typed keys and sent drag and
// drop events. It checks the two path boxes, the Convert button and what the window hands to the
// world. File dialog requests take their answers from world.dialogs.answers and are kept in
// world.dialogs.requests. Messages and editor starts are kept in world.effects, so no real dialog
// or program is needed. Modal dialogs the window opens itself are closed by onNextModal's timer.
// Several tests also check that starting, opening dialogs or exiting never writes the settings
// file.
const QString kDoneTitle = QStringLiteral("チームデータのテキストファイルの変換完了");
const QString kFailedTitle = QStringLiteral("チームデータのテキストファイルの変換失敗");
// Lines are separated by a bare carriage return, and the convert rows compare the shown text with
// this exactly.
const QString kDoneText = QStringLiteral(
    "Windows版 ズバロプロ野球'00 のチームデータのテキストファイルを、\r"
    "旧Windows版 ズバロプロ野球 のチームデータのテキストファイルに変換しました。\r"
    "\r"
    "必ずテキストエディタで内容を確認してから、ズバロプロ野球で読み込んでください。\r"
    "特に、UNIFORM項目やBGM項目に注意してください。\r"
    "存在しないUNIFORMやBGMで読み込むと、アプリケーションエラーが発生することがあります。");
const QString kOutputFailedText
    = QStringLiteral("チームデータのテキストファイルの出力に失敗しました。");
// Expected for the empty input row.
const QString kInvalidText = QStringLiteral(
    "入力したチームデータのテキストファイルが不正です。\r"
    "Windows版 ズバロプロ野球'00 のチームデータのテキストファイルではありません。");

// Controls are found by object name, so a renamed control makes these helpers return null.
QLineEdit *inputBox(QWidget *window)
{
    return window->findChild<QLineEdit *>(QStringLiteral("txtZBR00TextData"));
}

QLineEdit *outputBox(QWidget *window)
{
    return window->findChild<QLineEdit *>(QStringLiteral("txtOldZBRTextData"));
}

QPushButton *button(QWidget *window, const QString &name)
{
    return window->findChild<QPushButton *>(name);
}

bool convertEnabled(QWidget *window)
{
    return button(window, QStringLiteral("cmdConvert"))->isEnabled();
}

// Options and messages hold std::u16string, and this turns them into QString for QCOMPARE.
QString qtext(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

// Runs `act` once the next modal dialog is up, and records which dialog that was.
void onNextModal(QString *seen, std::function<void(QWidget *)> act)
{
    // Must be queued before the click that opens the dialog. The timer then fires inside that
    // dialog's event loop, where activeModalWidget is the dialog. If nothing modal is up, seen
    // stays as it was and the caller's check fails.
    QTimer::singleShot(0, [seen, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        *seen = modal->objectName();
        act(modal);
    });
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void startUp_data();
    void startUp();
    void startUpWithFiles_data();
    void startUpWithFiles();
    void captions_data();
    void captions();
    void enableRule_data();
    void enableRule();
    void browse_data();
    void browse();
    void convert_data();
    void convert();
    void readmeStartsTheEditorWhateverTheOption_data();
    void readmeStartsTheEditorWhateverTheOption();
    void buttonsOpenModalDialogs_data();
    void buttonsOpenModalDialogs();
    void exitClosesTheWindow();
    void drop_data();
    void drop();
    void accessKeysAndTabOrder();
    void fitsEveryLook_data();
    void fitsEveryLook();
    void comesOutNearTheDesign_data();
    void comesOutNearTheDesign();
};

void MainWindowTest::startUp_data()
{
    QTest::addColumn<QByteArray>("settings"); // empty: no settings file
    QTest::addColumn<int>("convertUniform");
    QTest::addColumn<int>("cutUniform");
    QTest::addColumn<int>("exeTextEditor");
    QTest::addColumn<QString>("textEditor");

    // Without a file, the options come out as 0, 0, 1 and the default editor command.
    QTest::newRow("no settings file gives the defaults")
        << QByteArray() << 0 << 0 << 1 << QStringLiteral("notepad.exe");
    // CRLF line ends under an [Option] section, and a TextEditor value with a space and an
    // argument must come through whole.
    QTest::newRow("settings file gives its values")
        << QByteArray("[Option]\r\nConvertUniform=1\r\nCutUniform=2\r\nExeTextEditor=0\r\n"
                      "TextEditor=gedit --new-window\r\n")
        << 1 << 2 << 0 << QStringLiteral("gedit --new-window");
}

void MainWindowTest::startUp()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, convertUniform);
    QFETCH(int, cutUniform);
    QFETCH(int, exeTextEditor);
    QFETCH(QString, textEditor);
    WindowWorld world;
    // An empty array means no file at all, not an empty file.
    if (!settings.isEmpty())
        world.write(QStringLiteral("Didirade.ini"), settings);

    // Main must return a window already shown, or the wait for activation cannot succeed. Focus is
    // only settled once the window is active.
    const auto window = Main(world.context());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // Main loads the settings into world.options, which is read back here.
    QCOMPARE(world.options.ConvertUniform, convertUniform);
    QCOMPARE(world.options.CutUniform, cutUniform);
    QCOMPARE(world.options.ExeTextEditor, exeTextEditor);
    QCOMPARE(qtext(world.options.TextEditor), textEditor);
    QCOMPARE(window->windowTitle(), QStringLiteral("Didirade"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblExplanation"))->text(),
        QStringLiteral(
            "Didirade は、Windows版 ズバロプロ野球'00 のチームデータのテキストファイルを、"
            "旧Windows版 ズバロプロ野球 のチームデータのテキストファイルに変換するツールです。"));
    QCOMPARE(inputBox(window.get())->text(), QString());
    QCOMPARE(outputBox(window.get())->text(), QString());
    QCOMPARE(convertEnabled(window.get()), false);
    QCOMPARE(QApplication::focusWidget(), inputBox(window.get()));
    QCOMPARE(window->windowIcon().isNull(), false);
    // Starting never writes the settings file.
    QCOMPARE(QFile::exists(world.settingsFile()), !settings.isEmpty());
}

void MainWindowTest::startUpWithFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("input"); // relative to the world's folder
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("enabled");

    // One name fills only the input box, and Convert stays off because the output is empty.
    QTest::newRow("input only, as Open with gives it")
        << QStringList {QStringLiteral("teams00.txt")} << QStringLiteral("teams00.txt") << QString()
        << false;
    // A second name fills the output box. A relative one in a subfolder must still become a full
    // path in the world's folder.
    QTest::newRow("input and output")
        << QStringList {QStringLiteral("teams00.txt"), QStringLiteral("old/teams.txt")}
        << QStringLiteral("teams00.txt") << QStringLiteral("old/teams.txt") << true;
}

void MainWindowTest::startUpWithFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(bool, enabled);
    WindowWorld world;
    // Relative names are taken from the current folder, and kept whole when it changes later.
    const QString before = QDir::currentPath();
    QDir::setCurrent(world.folder.path());
    const auto window = Main(world.context(), files);
    // Restored right after Main. The boxes must already hold full paths, or they would now name
    // files in another folder.
    QDir::setCurrent(before);

    const auto inFolder = [&world](const QString &name) {
        // Expected texts are full native paths. For example, "old/teams.txt" becomes the world's
        // folder followed by old and teams.txt, joined with the platform's separator.
        return name.isEmpty() ? QString() : QDir::toNativeSeparators(world.path(name));
    };
    QCOMPARE(inputBox(window.get())->text(), inFolder(input));
    QCOMPARE(outputBox(window.get())->text(), inFolder(output));
    QCOMPARE(convertEnabled(window.get()), enabled);
}

void MainWindowTest::captions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");

    // Each row is named after the control's object name.
    const auto row = [](const char *control, const char *caption) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(caption);
    };
    // The & before a letter marks an access key. accessKeysAndTabOrder relies on &M, &L and &S.
    row("lblZBR00", "入力する「Windows版ズバロプロ野球'00」のチームデータのテキストファイル(&M):");
    row("lblOldZBR", "出力する「旧Windows版ズバロプロ野球」のチームデータのテキストファイル(&L):");
    row("cmdDesignateZBR00File", "参照(&I)...");
    row("cmdDesignateOldZBRFile", "参照(&O)...");
    row("cmdOption", "オプション(&P)...");
    row("cmdConvert", "旧Win版ズバのチームテキストに変換(&C)");
    row("cmdReadme", "Readme.txtを表示(&S)...");
    row("cmdAbout", "バージョン情報(&A)...");
    row("cmdExit", "終了(&X)");
}

void MainWindowTest::captions()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    WindowWorld world;
    frmRURAR window(world.context());

    // A control that is missing, or is neither label nor push button, gives an empty caption and
    // fails the row.
    QWidget *widget = window.findChild<QWidget *>(control);
    const auto *label = qobject_cast<QLabel *>(widget);
    const auto *pushButton = qobject_cast<QPushButton *>(widget);
    QCOMPARE(label ? label->text() : pushButton ? pushButton->text() : QString(), caption);
}

void MainWindowTest::enableRule_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("both empty") << QString() << QString() << false;
    QTest::newRow("input alone") << QStringLiteral("in.txt") << QString() << false;
    QTest::newRow("output alone") << QString() << QStringLiteral("out.txt") << false;
    QTest::newRow("both named") << QStringLiteral("in.txt") << QStringLiteral("out.txt") << true;
    // A box holding only spaces counts as empty. A name with spaces around it counts as filled.
    QTest::newRow("spaces only in the input count as empty")
        << QStringLiteral("   ") << QStringLiteral("out.txt") << false;
    QTest::newRow("spaces only in the output count as empty")
        << QStringLiteral("in.txt") << QStringLiteral(" ") << false;
    QTest::newRow("names with spaces around count")
        << QStringLiteral("  in.txt ") << QStringLiteral(" out.txt") << true;
}

void MainWindowTest::enableRule()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(bool, enabled);
    WindowWorld world;
    frmRURAR window(world.context());

    // Typed, then taken back to empty and typed again: the rule follows every change.
    QTest::keyClicks(inputBox(&window), input);
    QTest::keyClicks(outputBox(&window), output);
    QCOMPARE(convertEnabled(&window), enabled);
    // clear and setText change the text without keystrokes, and the rule must follow those changes
    // too.
    inputBox(&window)->clear();
    QCOMPARE(convertEnabled(&window), false);
    inputBox(&window)->setText(input);
    QCOMPARE(convertEnabled(&window), enabled);
}

void MainWindowTest::browse_data()
{
    QTest::addColumn<QString>("browseButton");
    QTest::addColumn<QString>("answer"); // empty: the user cancels
    QTest::addColumn<QString>("expectedInput");
    QTest::addColumn<QString>("expectedOutput");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("defaultExtension");

    const QStringList inputLabels {QStringLiteral("ズバロプロ野球'00 チームデータテキスト(*.txt)"),
        QStringLiteral("全てのファイル(*.*)")};
    const QStringList outputLabels {
        QStringLiteral("旧版ズバロプロ野球 チームデータテキスト(*.txt)"),
        QStringLiteral("全てのファイル(*.*)")};

    QTest::newRow("input chosen fills its box and enables converting")
        << QStringLiteral("cmdDesignateZBR00File") << QStringLiteral("/x/y.txt")
        << QStringLiteral("/x/y.txt") << QStringLiteral("old out.txt") << true
        << QStringLiteral("open") << inputLabels << QString();
    QTest::newRow("input cancelled keeps its box")
        << QStringLiteral("cmdDesignateZBR00File") << QString() << QString()
        << QStringLiteral("old out.txt") << false << QStringLiteral("open") << inputLabels
        << QString();
    QTest::newRow("output chosen fills its box")
        << QStringLiteral("cmdDesignateOldZBRFile") << QStringLiteral("/x/z.txt") << QString()
        << QStringLiteral("/x/z.txt") << false << QStringLiteral("save") << outputLabels
        << QStringLiteral("txt");
    QTest::newRow("output cancelled keeps its box")
        << QStringLiteral("cmdDesignateOldZBRFile") << QString() << QString()
        << QStringLiteral("old out.txt") << false << QStringLiteral("save") << outputLabels
        << QStringLiteral("txt");
}

void MainWindowTest::browse()
{
    QFETCH(QString, browseButton);
    QFETCH(QString, answer);
    QFETCH(QString, expectedInput);
    QFETCH(QString, expectedOutput);
    QFETCH(bool, enabled);
    QFETCH(QString, kind);
    QFETCH(QStringList, labels);
    QFETCH(QString, defaultExtension);
    WindowWorld world;
    frmRURAR window(world.context());
    // The output box is filled beforehand, so each row shows that a browse fills only its own box
    // and keeps it on cancel.
    outputBox(&window)->setText(QStringLiteral("old out.txt"));
    // One queued answer for the one dialog request. An empty answer stands for the user
    // cancelling.
    world.dialogs.answers << answer;

    button(&window, browseButton)->click();

    QCOMPARE(inputBox(&window)->text(), expectedInput);
    QCOMPARE(outputBox(&window)->text(), expectedOutput);
    QCOMPARE(convertEnabled(&window), enabled);
    QCOMPARE(world.dialogs.requests.size(), 1);
    const FileDialogRequest &request = world.dialogs.requests.first();
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.owner, QStringLiteral("frmRURAR"));
    QCOMPARE(request.labels, labels);
    // The request carries the raw patterns, *.* included, not the label-plus-pattern strings that
    // NameFilters builds.
    QCOMPARE(request.patterns, (QStringList {QStringLiteral("*.txt"), QStringLiteral("*.*")}));
    // Both dialogs start in the process's current folder.
    QCOMPARE(request.initialFolder, QDir::currentPath());
    QCOMPARE(request.title, QString());
    // Only the output's save dialog asks for txt as the default extension.
    QCOMPARE(request.defaultExtension, defaultExtension);
}

void MainWindowTest::convert_data()
{
    QTest::addColumn<QString>("input"); // "sample": the complete example file
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exeTextEditor");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("details"); // how they begin
    QTest::addColumn<bool>("editorStarted");
    QTest::addColumn<bool>("outputWritten");

    // Success rows expect style 64 and failure rows expect 16, compared as given.
    QTest::newRow("complete file converts and opens the editor")
        << QStringLiteral("sample") << QStringLiteral("out.txt") << 1 << kDoneTitle << 64
        << kDoneText << QString() << true << true;
    // An ExeTextEditor of 2 still converts and reports success, but starts no editor.
    QTest::newRow("greyed editor option leaves the editor closed")
        << QStringLiteral("sample") << QStringLiteral("out.txt") << 2 << kDoneTitle << 64
        << kDoneText << QString() << false << true;
    // The one message, as before; what the user should know goes behind its details.
    QTest::newRow("a file saved as UTF-8 converts and says so in the details")
        << QStringLiteral("sample in UTF-8") << QStringLiteral("out.txt") << 1 << kDoneTitle << 64
        << kDoneText << QStringLiteral("文字コードを UTF-8 として読みました") << true << true;
    // The details begin with the reason, and no output file is created.
    QTest::newRow("empty input is invalid and writes nothing")
        << QStringLiteral("empty.txt") << QStringLiteral("out.txt") << 1 << kFailedTitle << 16
        << kInvalidText << QStringLiteral("ファイルが空です") << false << false;
    QTest::newRow("a value too long for the older layout is named at its input line")
        << QStringLiteral("sample with a long team name") << QStringLiteral("out.txt") << 1
        << kFailedTitle << 16 << kOutputFailedText
        << QStringLiteral("5行目: チーム1 チーム名の行の「チーム名」が長すぎて") << false << false;
    // Writing into a missing folder fails. The details begin with the output file's name in
    // brackets.
    QTest::newRow("output in a missing folder fails without the editor")
        << QStringLiteral("sample") << QStringLiteral("missing/out.txt") << 1 << kFailedTitle << 16
        << kOutputFailedText << QStringLiteral("出力ファイル「") << false << false;
}

void MainWindowTest::convert()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(int, exeTextEditor);
    QFETCH(QString, title);
    QFETCH(int, style);
    QFETCH(QString, text);
    QFETCH(QString, details);
    QFETCH(bool, editorStarted);
    QFETCH(bool, outputWritten);
    WindowWorld world;
    world.options.ExeTextEditor = static_cast<std::int16_t>(exeTextEditor);
    world.options.TextEditor = u"my editor";
    // The example file's raw bytes are the base of every input except the empty one.
    const QByteArray sample = QByteArray::fromStdString(ReadBytes(ExampleFile("sample-00.txt")));
    if (input == QStringLiteral("sample")) {
        input = QStringLiteral("sample 00.txt");
        world.write(input, sample);
    } else if (input == QStringLiteral("sample in UTF-8")) {
        input = QStringLiteral("sample 00 utf-8.txt");
        // Qt's own UTF-8, of the characters that the code page 932 tables give.
        world.write(input, qtext(cp932::decode(sample.toStdString())).toUtf8());
    } else if (input == QStringLiteral("sample with a long team name")) {
        input = QStringLiteral("long.txt");
        QByteArray longName = sample;
        // 32800 x characters go right after the first CRLF followed by two spaces, lengthening the
        // value on that line.
        longName.insert(longName.indexOf("\r\n  ") + 4, QByteArray(32800, 'x'));
        world.write(input, longName);
    } else {
        // Any other name is written as an empty file.
        world.write(input, QByteArray());
    }
    frmRURAR window(world.context());
    // Paths are set directly. With both boxes filled, the enable rule turns Convert on before the
    // click.
    inputBox(&window)->setText(world.path(input));
    outputBox(&window)->setText(world.path(output));

    button(&window, QStringLiteral("cmdConvert"))->click();

    // Every outcome shows exactly one message, success or failure.
    QCOMPARE(world.effects.messages.size(), std::size_t {1});
    const ShownMessage &message = world.effects.messages.front();
    QCOMPARE(qtext(message.title), title);
    QCOMPARE(message.style, style);
    QCOMPARE(qtext(message.text), text);
    // Only the start of the details is compared. The emptiness check that follows makes an empty
    // expected prefix require empty details.
    QCOMPARE(qtext(message.details).left(details.size()), details);
    QCOMPARE(message.details.empty(), details.isEmpty());
    QCOMPARE(world.effects.editors.size(), std::size_t {editorStarted ? 1u : 0u});
    if (editorStarted) {
        QCOMPARE(qtext(world.effects.editors.front().command), QStringLiteral("my editor"));
        // On success the editor is handed the output file just written.
        QCOMPARE(FromPath(world.effects.editors.front().file), world.path(output));
    }
    QCOMPARE(QFile::exists(world.path(output)), outputWritten);
    if (outputWritten) {
        // Byte for byte what the reviewed golden file holds, on every system.
        QVERIFY(world.read(output).toStdString() == ReadBytes(DataFile("sample-old.txt")));
    }
    // The boxes stay as they were, ready for the same pair again.
    QCOMPARE(inputBox(&window)->text(), world.path(input));
    QCOMPARE(outputBox(&window)->text(), world.path(output));
}

void MainWindowTest::readmeStartsTheEditorWhateverTheOption_data()
{
    QTest::addColumn<int>("exeTextEditor");
    QTest::newRow("editor option off") << 0;
    QTest::newRow("editor option on") << 1;
}

void MainWindowTest::readmeStartsTheEditorWhateverTheOption()
{
    QFETCH(int, exeTextEditor);
    WindowWorld world;
    world.options.ExeTextEditor = static_cast<std::int16_t>(exeTextEditor);
    world.options.TextEditor = u"notepad.exe";
    frmRURAR window(world.context());

    button(&window, QStringLiteral("cmdReadme"))->click();
    // A new editor chosen meanwhile is the one the next press uses.
    world.options.TextEditor = u"kate";
    button(&window, QStringLiteral("cmdReadme"))->click();

    QCOMPARE(button(&window, QStringLiteral("cmdReadme"))->text(),
        QStringLiteral("Readme.txtを表示(&S)..."));
    // Two presses give two starts whatever the ExeTextEditor value, and the readme never shows a
    // message.
    QCOMPARE(world.effects.editors.size(), std::size_t {2});
    QCOMPARE(qtext(world.effects.editors.at(0).command), QStringLiteral("notepad.exe"));
    QCOMPARE(qtext(world.effects.editors.at(1).command), QStringLiteral("kate"));
    QCOMPARE(FromPath(world.effects.editors.at(0).file), world.readmeFile());
    QCOMPARE(world.effects.messages.size(), std::size_t {0});
}

void MainWindowTest::buttonsOpenModalDialogs_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("dialogName");
    QTest::newRow("options button opens the options dialog")
        << QStringLiteral("cmdOption") << QStringLiteral("frmOption");
    QTest::newRow("About button opens the About box")
        << QStringLiteral("cmdAbout") << QStringLiteral("frmAbout");
}

void MainWindowTest::buttonsOpenModalDialogs()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, dialogName);
    WindowWorld world;
    frmRURAR window(world.context());
    window.show();

    // Twice: each opening is a new, modal dialog that is gone once closed.
    for (int opening = 0; opening < 2; ++opening) {
        QString seen;
        bool modal = false;
        // Rejecting inside the callback ends the dialog's event loop, so click returns and the
        // checks below run.
        onNextModal(&seen, [&modal](QWidget *dialog) {
            modal = dialog->isModal();
            static_cast<QDialog *>(dialog)->reject();
        });
        button(&window, buttonName)->click();
        QCOMPARE(seen, dialogName);
        QCOMPARE(modal, true);
        // No QDialog remains a child of the window after closing, so the second press must make a
        // fresh one.
        QCOMPARE(window.findChildren<QDialog *>().size(), 0);
    }
    // Cancelling the options dialog writes no settings.
    QCOMPARE(QFile::exists(world.settingsFile()), false);
}

void MainWindowTest::exitClosesTheWindow()
{
    WindowWorld world;
    frmRURAR window(world.context());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    button(&window, QStringLiteral("cmdExit"))->click();

    // Exit hides the window and writes no settings.
    QCOMPARE(window.isVisible(), false);
    QCOMPARE(QFile::exists(world.settingsFile()), false);
}

void MainWindowTest::drop_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("expected"); // "" : the box keeps "kept.txt"

    QTest::newRow("file dropped on the input box")
        << QStringLiteral("txtZBR00TextData")
        << QList<QUrl> {QUrl::fromLocalFile(QStringLiteral("/data/team 00.txt"))}
        << QStringLiteral("/data/team 00.txt");
    // With several files dropped, only the first is taken.
    QTest::newRow("file dropped on the output box")
        << QStringLiteral("txtOldZBRTextData")
        << QList<QUrl> {QUrl::fromLocalFile(QStringLiteral("/data/old.txt")),
               QUrl::fromLocalFile(QStringLiteral("/data/second.txt"))}
        << QStringLiteral("/data/old.txt");
    // A non-local address is refused at drag enter, and the box keeps its text.
    QTest::newRow("web address is refused")
        << QStringLiteral("txtZBR00TextData")
        << QList<QUrl> {QUrl(QStringLiteral("https://example.org/team.txt"))} << QString();
}

void MainWindowTest::drop()
{
    QFETCH(QString, boxName);
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, expected);
    WindowWorld world;
    frmRURAR window(world.context());
    QLineEdit *box = window.findChild<QLineEdit *>(boxName);
    box->setText(QStringLiteral("kept.txt"));
    // The other box is filled only after the drop, so the final enable check depends on the
    // dropped name.
    QLineEdit *other = box == inputBox(&window) ? outputBox(&window) : inputBox(&window);

    QMimeData mime;
    mime.setUrls(urls);
    // Drag enter decides acceptance. The drop event is sent regardless, so a refused drop must
    // leave the box unchanged.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);

    QCOMPARE(enter.isAccepted(), !expected.isEmpty());
    QCOMPARE(box->text(),
        expected.isEmpty() ? QStringLiteral("kept.txt") : QDir::toNativeSeparators(expected));
    // The enable rule follows a dropped name as it follows a typed one.
    other->setText(QStringLiteral("other.txt"));
    // In the refused row the box still holds kept.txt, so Convert turns on there as well.
    QCOMPARE(convertEnabled(&window), true);
}

void MainWindowTest::accessKeysAndTabOrder()
{
    WindowWorld world;
    frmRURAR window(world.context());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    inputBox(&window)->setText(QStringLiteral("in.txt"));
    outputBox(&window)->setText(QStringLiteral("out.txt"));

    // Alt+L and Alt+M come from &L and &M in the two labels, which pass focus to their boxes.
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), outputBox(&window));
    QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), inputBox(&window));

    QStringList order {QApplication::focusWidget()->objectName()};
    // Nine tabs from the input box visit the other eight controls and wrap back to it. The labels
    // are never visited.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
        (QStringList {QStringLiteral("txtZBR00TextData"), QStringLiteral("cmdDesignateZBR00File"),
            QStringLiteral("txtOldZBRTextData"), QStringLiteral("cmdDesignateOldZBRFile"),
            QStringLiteral("cmdOption"), QStringLiteral("cmdConvert"), QStringLiteral("cmdReadme"),
            QStringLiteral("cmdAbout"), QStringLiteral("cmdExit"),
            QStringLiteral("txtZBR00TextData")}));

    // A button's key presses it; Enter presses the focused button; nothing is the default.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    // QTRY_COMPARE keeps processing events until the start is recorded, in case the press is
    // handled after keyClick returns.
    QTRY_COMPARE(world.effects.editors.size(), std::size_t {1});
    // Both boxes are filled, so a default Convert button would show a message. Zero messages shows
    // that Enter in a box presses nothing.
    QTest::keyClick(inputBox(&window), Qt::Key_Return);
    QCOMPARE(world.effects.messages.size(), std::size_t {0});
    button(&window, QStringLiteral("cmdReadme"))->setFocus();
    // Enter on the focused readme button presses it, giving the second editor start.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(world.effects.editors.size(), std::size_t {2});
}

void MainWindowTest::fitsEveryLook_data()
{
    AddLookRows();
}

void MainWindowTest::fitsEveryLook()
{
    const RowLook look;
    WindowWorld world;
    frmRURAR window(world.context());
    // Deep folder names in wide characters fill both boxes, so the layout is checked with long
    // text.
    const QString deep = QStringLiteral("/とても長い名前のフォルダ/その中のフォルダ/さらに中の");
    window.setFiles(deep + QStringLiteral("team00.txt"), deep + QStringLiteral("old.txt"));
    window.show();

    // LookProblems lists what it finds wrong, and an empty join means nothing was found for this
    // row's look.
    QCOMPARE(LookProblems(&window).join(QStringLiteral("; ")), QString());
}

void MainWindowTest::comesOutNearTheDesign_data()
{
    AddDesignLookRow();
}

void MainWindowTest::comesOutNearTheDesign()
{
    const RowLook look;
    WindowWorld world;
    frmRURAR window(world.context());
    window.show();

    // FarFromDesign returns an empty string when the shown size is near enough to 484 by 259, with
    // the two 1.1 values passed as given.
    QCOMPARE(FarFromDesign(window.size(), QSize(484, 259), 1.1, 1.1), QString());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
