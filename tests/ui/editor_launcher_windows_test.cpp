// The editor on Windows: the command, one space and the file go to the system as one command
// line, which the started program splits as every Windows program does.
#include "recording_editor.h"
#include "ui/editor_launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace didirade;
using namespace didirade::test;

// Copies a recorder program into a temporary folder named "my editor", so its path holds a space,
// then starts it through EditorLauncher with each row's command and file and reads back the
// arguments it was given. The launcher also gets a callback for opening something on the desktop.
// That callback only flips a flag, so each row also checks that the callback was never called.
class EditorLauncherWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void handsOneCommandLineToTheSystem_data();
    void handsOneCommandLineToTheSystem();
};

void EditorLauncherWindowsTest::handsOneCommandLineToTheSystem_data()
{
    QTest::addColumn<QString>("command"); // %1: the recording program, in a folder with a space
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("arguments");

    // One path serves as both the file and the expected last argument, so its non-ASCII characters
    // must arrive unchanged.
    const QString output = QStringLiteral("C:\\teams\\旧版.txt");
    QTest::newRow("the file arrives as the last argument")
        << QStringLiteral("\"%1\"") << output << QStringList {output};
    QTest::newRow("the command's own arguments come first")
        << QStringLiteral("\"%1\" /n") << output << QStringList {QStringLiteral("/n"), output};
    QTest::newRow("a file with a space is two words, as the line is not quoted")
        << QStringLiteral("\"%1\"") << QStringLiteral("C:\\my teams\\old.txt")
        << QStringList {QStringLiteral("C:\\my"), QStringLiteral("teams\\old.txt")};
}

void EditorLauncherWindowsTest::handsOneCommandLineToTheSystem()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    const QString editorFolder = folder.filePath(QStringLiteral("my editor"));
    QVERIFY(QDir().mkdir(editorFolder));
    const QString recorder = editorFolder + QStringLiteral("/record.exe");
    QVERIFY(QFile::copy(QStringLiteral(DIDIRADE_RECORDER_EXE), recorder));
    bool desktopAsked = false;
    const EditorLauncher launcher([&desktopAsked](const QUrl &) { return desktopAsked = true; });

    // The recorder path is made native before it fills %1, giving a line such as "\"...\\my
    // editor\\record.exe\" /n" followed by a space and the file. The quotes around %1 keep the
    // folder's space inside one word.
    QCOMPARE(launcher.start(command.arg(QDir::toNativeSeparators(recorder)), file), true);

    QCOMPARE(RecordedArguments(editorFolder), arguments);
    QCOMPARE(desktopAsked, false);
}

QTEST_MAIN(EditorLauncherWindowsTest)
#include "editor_launcher_windows_test.moc"
