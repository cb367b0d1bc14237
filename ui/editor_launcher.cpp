#include "ui/editor_launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <string>
#include <utility>

namespace didirade {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool escapableInDoubleQuotes(QChar c)
{
    return c == u'\\' || c == u'"' || c == u'$' || c == u'`' || c == u'\n';
}

#ifndef Q_OS_WIN
// The options dialog's chooser stores the path it picked unquoted. When the whole command names a
// program, that is the program, whatever spaces, quotes or backslashes its path holds. Only an
// absolute path, as the chooser gives: anything else would run a file from the current folder.
QString wholeCommandProgram(const QString &command)
{
    const QString path = command.trimmed();
    if (!QDir::isAbsolutePath(path))
        return {};
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? path : QString();
}

// A name with a slash is a path of its own; a bare name is looked up on the PATH.
QString findProgram(const QString &program)
{
    if (program.contains(u'/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? program : QString();
    }
    return QStandardPaths::findExecutable(program);
}
#endif

} // namespace

std::optional<QStringList> SplitShellWords(const QString &command)
{
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (isBlank(c)) {
            if (inWord)
                words << std::exchange(word, QString());
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == u'\\') {
            if (++i == command.size())
                return std::nullopt;
            word += command.at(i);
        } else if (c == u'\'') {
            const qsizetype end = command.indexOf(u'\'', i + 1);
            if (end < 0)
                return std::nullopt;
            word += command.mid(i + 1, end - i - 1);
            i = end;
        } else if (c == u'"') {
            for (++i;; ++i) {
                if (i == command.size())
                    return std::nullopt;
                const QChar q = command.at(i);
                if (q == u'"')
                    break;
                if (q == u'\\' && i + 1 < command.size()
                    && escapableInDoubleQuotes(command.at(i + 1)))
                    ++i;
                word += command.at(i);
            }
        } else {
            word += c;
        }
    }
    if (inWord)
        words << word;
    return words;
}

EditorLauncher::EditorLauncher(UrlOpener openUrl)
    : m_openUrl(std::move(openUrl))
{ }

EditorLauncher::UrlOpener EditorLauncher::defaultUrlOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

bool EditorLauncher::start(const QString &editorCommand, const QString &file) const
{
#ifdef Q_OS_WIN
    // The system splits the line and searches the program itself, as the command's author
    // expects; the path goes unquoted after one space.
    QProcess process;
    process.setProgram(editorCommand);
    std::wstring commandLine = (editorCommand + u' ' + file).toStdWString();
    process.setCreateProcessArgumentsModifier(
        [commandLine](QProcess::CreateProcessArguments *arguments) mutable {
            arguments->applicationName = nullptr;
            arguments->arguments = commandLine.data();
        });
    return process.startDetached();
#else
    if (const QString program = wholeCommandProgram(editorCommand); !program.isEmpty())
        return QProcess::startDetached(program, {file});
    std::optional<QStringList> words = SplitShellWords(editorCommand);
    if (!words || words->isEmpty())
        return false;
    const QString program = words->takeFirst();
    const QString found = findProgram(program);
    if (found.isEmpty()) {
        // A new user still has the default editor of another system: show the file all the same.
        if (program.compare(QString::fromUtf16(kDefaultEditorProgram), Qt::CaseInsensitive) == 0)
            return m_openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
        return false;
    }
    *words << file;
    return QProcess::startDetached(found, *words);
#endif
}

} // namespace didirade
