// The editor launcher: shell-like splitting without a shell, hostile file names, the PATH, and
// the desktop's own application when the default editor is missing.
#include "recording_editor.h"
#include "ui/editor_launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace didirade;
using namespace didirade::test;

namespace {

// Points PATH at one folder for the length of a test.
class PathOverride
{
public:
    // Saves the current PATH and replaces it with the given folder list; the destructor writes the
    // saved value back. Copying is deleted so that restore happens exactly once.
    explicit PathOverride(const QString &folder)
        : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(folder));
    }
    ~PathOverride() { qputenv("PATH", m_saved); }
    PathOverride(const PathOverride &) = delete;
    PathOverride &operator=(const PathOverride &) = delete;

private:
    // The PATH value read before the override, written back on destruction.
    QByteArray m_saved;
};

} // namespace

class EditorLauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void splitsAsAShellWouldWithoutExpanding_data();
    void splitsAsAShellWouldWithoutExpanding();
    void hostileFileNameIsOneArgument_data();
    void hostileFileNameIsOneArgument();
    void wholeCommandNamingAProgramIsThatProgram_data();
    void wholeCommandNamingAProgramIsThatProgram();
    void missingEditor_data();
    void missingEditor();
};

// Rows for SplitShellWords. Blanks split words, double quotes group, and single quotes keep every
// character. A backslash outside quotes keeps the next character; inside double quotes it is
// dropped only before a special character such as a quote or a dollar sign. Nothing is expanded,
// adjacent quoted parts join into one word, and an unclosed quote or a trailing backslash makes
// the whole command invalid.
void EditorLauncherTest::splitsAsAShellWouldWithoutExpanding_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("blanks separate words")
        << QStringLiteral(" gedit  -s\tx ") << true
        << QStringList {QStringLiteral("gedit"), QStringLiteral("-s"), QStringLiteral("x")};
    QTest::newRow("double quotes group a path with spaces")
        << QStringLiteral("\"/opt/my editor/edit\" -n") << true
        << QStringList {QStringLiteral("/opt/my editor/edit"), QStringLiteral("-n")};
    QTest::newRow("single quotes keep everything") << QStringLiteral(
        "'a $b \\c \"d\"'") << true << QStringList {QStringLiteral("a $b \\c \"d\"")};
    QTest::newRow("backslash keeps a space")
        << QStringLiteral("my\\ editor") << true << QStringList {QStringLiteral("my editor")};
    // Traced: inside the quotes, backslash-quote gives a quote and backslash-dollar gives a
    // dollar, but backslash-c keeps its backslash, so the word is a"b\c$.
    QTest::newRow("backslash in double quotes only before specials")
        << QStringLiteral("\"a\\\"b\\c\\$\"") << true << QStringList {QStringLiteral("a\"b\\c$")};
    // Each blank-separated piece comes back literally, so no substitution, tilde, glob or variable
    // is resolved.
    QTest::newRow("nothing is expanded")
        << QStringLiteral("edit $(rm x) ~ *.txt $HOME `id`") << true
        << QStringList {QStringLiteral("edit"), QStringLiteral("$(rm"), QStringLiteral("x)"),
               QStringLiteral("~"), QStringLiteral("*.txt"), QStringLiteral("$HOME"),
               QStringLiteral("`id`")};
    QTest::newRow("quoted parts join into one word")
        << QStringLiteral("a\"b c\"'d'") << true << QStringList {QStringLiteral("ab cd")};
    // A pair of empty quotes still yields a word, an empty one, while blanks alone yield none.
    QTest::newRow("empty quotes are an empty word")
        << QStringLiteral("edit \"\"") << true << QStringList {QStringLiteral("edit"), QString()};
    QTest::newRow("blank command has no words") << QStringLiteral("   ") << true << QStringList();
    QTest::newRow("open double quote is refused")
        << QStringLiteral("\"my editor") << false << QStringList();
    QTest::newRow("open single quote is refused")
        << QStringLiteral("edit 'x") << false << QStringList();
    QTest::newRow("lone backslash at the end is refused")
        << QStringLiteral("edit \\") << false << QStringList();
}

void EditorLauncherTest::splitsAsAShellWouldWithoutExpanding()
{
    QFETCH(QString, command);
    QFETCH(bool, valid);
    QFETCH(QStringList, words);

    // An empty optional marks a command that cannot be split, and only then is the word list left
    // unchecked.
    const std::optional<QStringList> split = SplitShellWords(command);

    QCOMPARE(split.has_value(), valid);
    if (valid)
        QCOMPARE(*split, words);
}

void EditorLauncherTest::hostileFileNameIsOneArgument_data()
{
    QTest::addColumn<QString>("command"); // %1: the folder of the recording program
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("leadingArguments");

    // The program's name has a space, so it is double-quoted, and the single-quoted flag must
    // reach the program as one argument.
    const QString quoted = QStringLiteral("\"%1/record args\" --flag 'two words'");
    const QStringList flags {QStringLiteral("--flag"), QStringLiteral("two words")};
    QTest::newRow("plain name") << quoted << QStringLiteral("plain.txt") << flags;
    QTest::newRow("spaces") << quoted << QStringLiteral("my teams  2000.txt") << flags;
    QTest::newRow("quotes") << quoted << QStringLiteral("it's \"mine\".txt") << flags;
    QTest::newRow("semicolons") << quoted << QStringLiteral("a; touch pwned; b.txt") << flags;
    QTest::newRow("command substitution")
        << quoted << QStringLiteral("$(touch pwned) `touch pwned`.txt") << flags;
    QTest::newRow("pipes and ampersands")
        << quoted << QStringLiteral("x && touch pwned | cat > pwned &.txt") << flags;
    QTest::newRow("line break") << quoted << QStringLiteral("two\nlines.txt") << flags;
    // Here the bare command is found through PATH, and the file name looks like a variable
    // followed by a second command.
    QTest::newRow("program found on the PATH")
        << QStringLiteral("record-args") << QStringLiteral("$HOME; touch pwned.txt")
        << QStringList();
}

void EditorLauncherTest::hostileFileNameIsOneArgument()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QStringList, leadingArguments);
    QTemporaryDir folder;
    // Two copies of the recording program: one for the quoted path and one for the PATH lookup.
    WriteRecordingEditor(folder.filePath(QStringLiteral("record args")));
    WriteRecordingEditor(folder.filePath(QStringLiteral("record-args")));
    // The temporary folder comes first on PATH, followed by /usr/bin and /bin.
    const PathOverride path(folder.path() + QStringLiteral(":/usr/bin:/bin"));
    const QString saved = QDir::currentPath();
    // With the temporary folder as the current folder, a file named pwned made by any shell
    // command hidden in the name would appear there and be caught below.
    QDir::setCurrent(folder.path());
    bool desktopAsked = false;
    // The desktop fallback records whether it was called; it must not be, because each command
    // names an existing program.
    const EditorLauncher launcher([&desktopAsked](const QUrl &) { return desktopAsked = true; });

    if (command.contains(QStringLiteral("%1")))
        command = command.arg(folder.path());
    const bool started = launcher.start(command, file);

    QCOMPARE(started, true);
    // The recorded arguments are the command's own, followed by the file name as one unchanged
    // argument, however many quotes, semicolons or line breaks it holds.
    QCOMPARE(RecordedArguments(folder.path()), leadingArguments + QStringList {file});
    QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("pwned"))), false);
    QCOMPARE(desktopAsked, false);
    QDir::setCurrent(saved);
}

void EditorLauncherTest::wholeCommandNamingAProgramIsThatProgram_data()
{
    // Rows where the whole trimmed command names a program. Only an absolute path to a runnable
    // file starts as one program; otherwise the text is split at its blanks, and the first word
    // then names no program.
    QTest::addColumn<QString>("command"); // %1: the temporary folder
    QTest::addColumn<bool>("started");

    // As the options dialog's chooser stores a path: unquoted.
    QTest::newRow("path with a space, a quote and a backslash")
        << QStringLiteral("%1/my editor/ed'i\\t") << true;
    QTest::newRow("the same with blanks at its ends")
        << QStringLiteral(" %1/my editor/ed'i\\t\t") << true;
    QTest::newRow("a file that is no program is split, and its first word is missing")
        << QStringLiteral("%1/my editor/notes.txt") << false;
    QTest::newRow("a folder is split, and its first word is missing")
        << QStringLiteral("%1/my editor") << false;
    // The relative path does exist from the current folder set below, yet it must not start.
    QTest::newRow("a relative path is split, and never run from the current folder")
        << QStringLiteral("my editor/ed'i\\t") << false;
}

void EditorLauncherTest::wholeCommandNamingAProgramIsThatProgram()
{
    QFETCH(QString, command);
    QFETCH(bool, started);
    QTemporaryDir folder;
    const QString editorFolder = folder.filePath(QStringLiteral("my editor"));
    QVERIFY(QDir().mkdir(editorFolder));
    WriteRecordingEditor(editorFolder + QStringLiteral("/ed'i\\t"));
    // Opening notes.txt for writing creates it as an empty file that is not a program.
    QFile notes(editorFolder + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    // The desktop fallback fails, so the result says only whether a program was started.
    const EditorLauncher launcher([](const QUrl &) { return false; });

    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const bool result = launcher.start(
        command.contains(QStringLiteral("%1")) ? command.arg(folder.path()) : command,
        QStringLiteral("out 1.txt"));
    // The current folder is restored right after the call, before any check can end the test.
    QDir::setCurrent(saved);

    QCOMPARE(result, started);
    if (started)
        QCOMPARE(RecordedArguments(editorFolder), QStringList {QStringLiteral("out 1.txt")});
}

// Rows for the fallback. Only notepad.exe, matched in any letter case, hands the file to the
// desktop when it cannot be found. Any other missing editor, an empty command and broken quoting
// all fail without asking the desktop.
void EditorLauncherTest::missingEditor_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("notepadOnPath");
    QTest::addColumn<bool>("desktopAsked");
    QTest::addColumn<bool>("started");

    QTest::newRow("default editor missing: the desktop opens the file")
        << QStringLiteral("notepad.exe") << false << true << true;
    QTest::newRow("default editor in capitals missing: the desktop opens the file")
        << QStringLiteral("NOTEPAD.EXE") << false << true << true;
    QTest::newRow("default editor present: it is started")
        << QStringLiteral("notepad.exe") << true << false << true;
    QTest::newRow("another missing editor: nothing happens")
        << QStringLiteral("no-such-editor --x") << false << false << false;
    QTest::newRow("empty command: nothing happens") << QString() << false << false << false;
    QTest::newRow("broken quoting: nothing happens")
        << QStringLiteral("\"notepad.exe") << false << false << false;
}

void EditorLauncherTest::missingEditor()
{
    QFETCH(QString, command);
    QFETCH(bool, notepadOnPath);
    QFETCH(bool, desktopAsked);
    QFETCH(bool, started);
    QTemporaryDir folder;
    if (notepadOnPath)
        WriteRecordingEditor(folder.filePath(QStringLiteral("notepad.exe")));
    // notepad.exe is on PATH only in the row that writes it into the temporary folder.
    const PathOverride path(folder.path() + QStringLiteral(":/usr/bin:/bin"));
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QList<QUrl> opened;
    // The fallback records each URL it is asked to open and reports success.
    const EditorLauncher launcher([&opened](const QUrl &url) {
        opened << url;
        return true;
    });

    const bool result = launcher.start(command, QStringLiteral("Readme.txt"));

    QCOMPARE(result, started);
    // The desktop gets the file as a local URL made absolute against the current folder, here the
    // temporary one.
    QCOMPARE(opened,
        desktopAsked
            ? QList<QUrl> {QUrl::fromLocalFile(folder.filePath(QStringLiteral("Readme.txt")))}
            : QList<QUrl>());
    // When the default editor exists, it receives the file name unchanged as its only argument.
    if (notepadOnPath) {
        QCOMPARE(RecordedArguments(folder.path()), QStringList {QStringLiteral("Readme.txt")});
    }
    QDir::setCurrent(saved);
}

QTEST_MAIN(EditorLauncherTest)
#include "editor_launcher_test.moc"
