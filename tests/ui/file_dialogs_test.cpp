// The file dialogs over Qt's own: filters, start folder, cancel, the default extension, the
// overwrite question and the current folder afterwards, with the dialog answered by timers.
#include "ui/file_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace didirade;

namespace {

// Tests the file dialog helpers in two ways: on dialogs built and inspected without being shown,
// and on real open and save runs that timers answer. answerDialog must be called before the
// blocking OpnDlg or SavDlg call, because its zero-delay timer only fires once the dialog's event
// loop runs. The timer types the name and accepts. A second timer then answers any question box
// and cancels the dialog if it is still open. Each choose row also checks the process's current
// folder afterwards: a chosen file moves it there, and a cancel leaves it alone.
const FileFilters kTeamFilters = {
    {QStringLiteral("ズバロプロ野球'00 チームデータテキスト(*.txt)"), QStringLiteral("*.txt")},
    {QStringLiteral("全てのファイル(*.*)"), QStringLiteral("*.*")},
};

// Opening for writing creates an empty file, and the QFile closes it on leaving scope. Inside this
// void helper, QVERIFY only returns from the helper, so a failure marks the test failed but the
// caller goes on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Answers the file dialog that is about to open: types `name` and accepts it, or cancels when
// `name` is empty. `overwrite` answers the overwrite question if one comes ("" when none may).
void answerDialog(const QString &name, const QString &overwrite, QStringList *asked)
{
    QTimer::singleShot(0, [name, overwrite, asked] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Any other modal widget, or none, is left alone.
        if (!dialog)
            return;
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        // Queued before accept, so it runs only after accept has run the dialog's checks. With the
        // dialog as context, Qt drops the call if the dialog is destroyed first.
        QTimer::singleShot(0, dialog, [dialog, overwrite, asked] {
            auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (question) {
                *asked << question->text();
                // Any answer but "yes" presses No, the empty one included.
                QAbstractButton *answer = question->button(
                    overwrite == QStringLiteral("yes") ? QMessageBox::Yes : QMessageBox::No);
                if (answer)
                    answer->click();
                else
                    question->reject(); // a notice with OK alone
            }
            // Declining leaves the dialog open: the user cancels it then.
            if (dialog->isVisible())
                QTimer::singleShot(0, dialog, &QFileDialog::reject);
        });
        // With a direct connection, accept runs now and applies the dialog's own checks on the
        // typed name, as pressing Open or Save would.
        dialog->selectFile(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
}

} // namespace

class FileDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nameFiltersShowTheLabelsExactly();
    void dialogsStartAsAsked();
    void choose_data();
    void choose();
};

void FileDialogsTest::initTestCase()
{
    // Keeps Qt's own widget dialogs in use, so activeModalWidget returns a QFileDialog the timers
    // can drive.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Each label gets its pattern appended in parentheses even when the label already shows it. For
// example, "…(*.txt)" becomes "…(*.txt) (*.txt)".
void FileDialogsTest::nameFiltersShowTheLabelsExactly()
{
    // "*.*" is every file on Windows; elsewhere it would skip every name without a dot.
#ifdef Q_OS_WIN
    const QString allFiles = QStringLiteral("全てのファイル(*.*) (*.*)");
#else
    const QString allFiles = QStringLiteral("全てのファイル(*.*) (*)");
#endif
    QCOMPARE(NameFilters(kTeamFilters),
        (QStringList {
            QStringLiteral("ズバロプロ野球'00 チームデータテキスト(*.txt) (*.txt)"), allFiles}));
}

// The dialogs are only built. Each must start on the filter at the given index and in the given
// folder.
void FileDialogsTest::dialogsStartAsAsked()
{
    QTemporaryDir folder;
    const auto open = MakeOpenDialog(nullptr, kTeamFilters, folder.path(), 0);
    const auto save = MakeSaveDialog(nullptr, kTeamFilters, folder.path(), QString(), "txt");

    for (QFileDialog *dialog : {open.get(), save.get()}) {
        QCOMPARE(dialog->selectedNameFilter(), kTeamFilters.first().label);
        QCOMPARE(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
        QCOMPARE(dialog->testOption(QFileDialog::HideNameFilterDetails), true);
    }
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(open->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(save->defaultSuffix(), QStringLiteral("txt"));
    // The choose rows depend on the save dialog asking before it overwrites.
    QCOMPARE(save->testOption(QFileDialog::DontConfirmOverwrite), false);

    // Index 1 selects the second filter, which here is also the last.
    const auto allFiles = MakeOpenDialog(nullptr, kTeamFilters, folder.path(), 1);
    QCOMPARE(allFiles->selectedNameFilter(), kTeamFilters.last().label);
}

void FileDialogsTest::choose_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed"); // "" cancels; relative to the folder "teams"
    QTest::addColumn<QString>("overwrite");
    QTest::addColumn<QString>("chosen"); // "" for a cancel; relative to "teams"
    QTest::addColumn<QString>("question"); // part of the question asked, "" for none

    QTest::newRow("open: chosen file, its folder becomes current")
        << QStringLiteral("open") << QStringLiteral("in.txt") << QString()
        << QStringLiteral("in.txt") << QString();
    QTest::newRow("open: cancel gives nothing")
        << QStringLiteral("open") << QString() << QString() << QString() << QString();
    QTest::newRow("save: name without extension gets .txt")
        << QStringLiteral("save") << QStringLiteral("new") << QString() << QStringLiteral("new.txt")
        << QString();
    QTest::newRow("save: name with an extension keeps it")
        << QStringLiteral("save") << QStringLiteral("new.dat") << QString()
        << QStringLiteral("new.dat") << QString();
    QTest::newRow("save: existing file asks, yes takes it")
        << QStringLiteral("save") << QStringLiteral("in.txt") << QStringLiteral("yes")
        << QStringLiteral("in.txt") << QStringLiteral("in.txt already exists");
    // Typed "in" gets the default .txt, so the question names in.txt. Answering No leaves the
    // dialog open, the helper then cancels it, and the result is empty.
    QTest::newRow("save: existing file asks, no returns to the dialog")
        << QStringLiteral("save") << QStringLiteral("in") << QStringLiteral("no") << QString()
        << QStringLiteral("in.txt already exists");
    // This notice has no No button, so the helper rejects it and then cancels the dialog. The
    // question column still catches its text.
    QTest::newRow("save: folder that does not exist is refused")
        << QStringLiteral("save") << QStringLiteral("nowhere/new.txt") << QStringLiteral("no")
        << QString() << QStringLiteral("このフォルダーは存在しません。");
    QTest::newRow("save: cancel gives nothing")
        << QStringLiteral("save") << QString() << QString() << QString() << QString();
}

// The start folder is made current and passed as the initial folder. The check on the current
// folder afterwards therefore shows whether the helper moved it to the chosen file's folder.
void FileDialogsTest::choose()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, overwrite);
    QFETCH(QString, chosen);
    QFETCH(QString, question);
    QTemporaryDir folder;
    const QString start = folder.filePath(QStringLiteral("start"));
    const QString teams = folder.filePath(QStringLiteral("teams"));
    QVERIFY(QDir().mkpath(start));
    QVERIFY(QDir().mkpath(teams));
    touch(teams + QStringLiteral("/in.txt"));
    // The process-wide current folder is saved and restored, so later rows and tests start where
    // they expect.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(start);
    QStringList asked;

    // Typed names are made absolute under teams, so the dialog's starting folder plays no part in
    // where the file is.
    answerDialog(typed.isEmpty() ? QString() : teams + u'/' + typed, overwrite, &asked);
    const QString result = kind == QStringLiteral("open")
        ? SystemFileDialogs().OpnDlg(nullptr, kTeamFilters, QDir::currentPath(), 0)
        : SystemFileDialogs().SavDlg(nullptr, kTeamFilters, QDir::currentPath(), QString(), "txt");

    // Read before the restore, which would otherwise hide where the dialog left the current
    // folder.
    const QString current = QDir::currentPath();
    QDir::setCurrent(saved);
    QCOMPARE(
        result, chosen.isEmpty() ? QString() : QDir::toNativeSeparators(teams + u'/' + chosen));
    // canonicalPath on both sides, so symbolic links in the temporary path cannot make the same
    // folder compare unequal.
    QCOMPARE(QDir(current).canonicalPath(), QDir(chosen.isEmpty() ? start : teams).canonicalPath());
    QCOMPARE(asked.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty())
        QVERIFY2(asked.first().contains(question), qPrintable(asked.first()));
    // The save dialog only names a file; it never creates one.
    QCOMPARE(QFile::exists(teams + QStringLiteral("/new.txt")), false);
}

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
