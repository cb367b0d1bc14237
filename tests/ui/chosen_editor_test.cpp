// An editor chosen with the options dialog's "..." button starts after a conversion, whatever its
// path holds: the real chooser, the real dialog, the real launcher and a recording editor.
#include "core/team_table.h"
#include "file_bytes.h" // tests/support
#include "recording_editor.h"
#include "settings/option_settings.h"
#include "ui/editor_launcher.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/message_box_effects.h"
#include "ui/option_dialog.h"
#include "ui/path_text.h"
#include "ui/program_context.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace didirade;
using namespace didirade::test;

namespace {

// Finds a child control of the given type by its object name.
template<typename Control>
Control *control(QWidget *window, const char *name)
{
    return window->findChild<Control *>(QString::fromLatin1(name));
}

// Picks `path` in the file dialog that is about to open.
void chooseInNextFileDialog(const QString &path)
{
    // The zero-delay timer fires once the dialog's own event loop runs, so this must be called
    // before the click that opens the dialog, since the click blocks until the dialog closes.
    // accept is invoked directly so it runs at once, inside that loop.
    QTimer::singleShot(0, [path] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        }
    });
}

// Presses OK on every message box the conversion shows, and counts them.
void answerMessageBoxes(int *shown)
{
    // The callback reschedules itself until a message box has been seen, so it waits out the
    // conversion. It answers only the first box, and the test expects exactly one.
    QTimer::singleShot(0, [shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++*shown;
            box->button(QMessageBox::Ok)->click();
        }
        if (*shown == 0)
            answerMessageBoxes(shown);
    });
}

} // namespace

class ChosenEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithTheOutputAsOneArgument();
};

void ChosenEditorTest::initTestCase()
{
    // Native dialogs are turned off so the file dialog is a QFileDialog widget that
    // activeModalWidget can return and the test can drive.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void ChosenEditorTest::startsWithTheOutputAsOneArgument()
{
    const QString savedFolder = QDir::currentPath(); // choosing a file makes its folder current
    QTemporaryDir folder;
    const QString editorFolder = folder.filePath(QStringLiteral("my editor"));
    QVERIFY(QDir().mkdir(editorFolder));
    // The editor's path holds a space in its folder name, a single quote and a backslash, all
    // characters that shell-style splitting would treat specially.
    const QString editor = editorFolder + QStringLiteral("/ed'i\\t");
    WriteRecordingEditor(editor);
    const QString input = folder.filePath(QStringLiteral("sample 00.txt"));
    const QString output = folder.filePath(QStringLiteral("old teams.txt"));
    WriteBytes(ToPath(input), ReadBytes(ExampleFile("sample-00.txt")));

    OptionSettings options;
    // A value of 1 turns on starting the editor after a conversion.
    options.ExeTextEditor = 1;
    TeamTable table;
    // The desktop fallback reports failure, so a start can only come from running the chosen
    // program.
    const EditorLauncher launcher([](const QUrl &) { return false; });
    MessageBoxEffects effects(launcher);
    SystemFileDialogs dialogs;
    // The context bundles the settings, the team table, the message effects, the dialogs, and the
    // ini and readme paths, all inside the temporary folder.
    const ProgramContext context {options, table, effects, dialogs,
        ToPath(folder.filePath(QStringLiteral("Didirade.ini"))),
        ToPath(folder.filePath(QStringLiteral("Readme.txt")))};

    frmOption dialog(context);
    dialog.show();
    chooseInNextFileDialog(editor);
    control<QPushButton>(&dialog, "cmdDesignateFile")->click();
    // The chooser writes the path unquoted into the text field, and OK copies it into
    // options.TextEditor.
    QCOMPARE(control<QLineEdit>(&dialog, "txtTextEditor")->text(), editor);
    control<QPushButton>(&dialog, "cmdOK")->click();
    QCOMPARE(QString::fromStdU16String(options.TextEditor), editor);

    frmRURAR window(context);
    control<QLineEdit>(&window, "txtZBR00TextData")->setText(input);
    control<QLineEdit>(&window, "txtOldZBRTextData")->setText(output);
    int messages = 0;
    // The responder is armed before the click, since the conversion's message box runs its own
    // event loop.
    answerMessageBoxes(&messages);
    control<QPushButton>(&window, "cmdConvert")->click();

    QCOMPARE(messages, 1);
    // The recording editor must have received the output path, spaces and all, as its single
    // argument.
    QCOMPARE(RecordedArguments(editorFolder), QStringList {output});
    QDir::setCurrent(savedFolder);
}

QTEST_MAIN(ChosenEditorTest)
#include "chosen_editor_test.moc"
