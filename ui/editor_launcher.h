// Starts the text editor on a file without ever involving a shell, so that nothing in a file
// name can run.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QUrl;

namespace didirade {

/// The words of a command as a POSIX shell splits them, with nothing expanded: blanks separate
/// words, single quotes keep everything up to the next one, double quotes keep everything but a
/// backslash before \ " $ ` , and a backslash outside quotes keeps the next character. Nothing
/// when a quote is left open or the text ends in a lone backslash.
std::optional<QStringList> SplitShellWords(const QString &command);

/// The editor program of the settings' default, which other systems than Windows rarely have.
inline constexpr char16_t kDefaultEditorProgram[] = u"notepad.exe";

class EditorLauncher
{
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    /// `openUrl` opens a file with the desktop's own application for it.
    explicit EditorLauncher(UrlOpener openUrl = defaultUrlOpener());

    /// Starts the editor named by the command's first word, with the command's other words and
    /// then the file as its arguments, and does not wait for it. A command that is as a whole
    /// (blanks at its ends aside) the absolute path of an executable file starts that file,
    /// unsplit. On Windows the command line "command file" goes to the system as it is. False
    /// when nothing could be started.
    bool start(const QString &editorCommand, const QString &file) const;

    static UrlOpener defaultUrlOpener();

private:
    UrlOpener m_openUrl;
};

} // namespace didirade
