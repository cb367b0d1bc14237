// The window program: one options record, one team table, the system's dialogs and editor.
#include "core/team_table.h"
#include "platform/program_folder.h"
#include "settings/option_settings.h"
#include "ui/editor_launcher.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/message_box_effects.h"
#include "ui/program_icon.h"
#include "ui/program_info.h"
#include "ui/start_up.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <csignal>
#include <memory>
#include <string_view>

namespace {

// "Open with" and the desktop entry's %f hand over the file to convert.
void describeArguments(QCommandLineParser &arguments)
{
    arguments.setApplicationDescription(QStringLiteral(
        "ズバロプロ野球'00 のチームデータのテキストファイルを旧版の形式に変換します。"));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(QStringLiteral("INPUT"),
        QStringLiteral("入力する '00 版のチームデータのテキストファイル"),
        QStringLiteral("[INPUT"));
    arguments.addPositionalArgument(QStringLiteral("OUTPUT"),
        QStringLiteral("出力する旧版のチームデータのテキストファイル"),
        QStringLiteral("[OUTPUT]]"));
}

// Help and version are answered without a window, so also where there is no display.
bool asksForHelpOrVersion(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help" || argument == "--help-all" || argument == "-v"
            || argument == "--version")
            return true;
    }
    return false;
}

void nameTheProgram()
{
    QCoreApplication::setApplicationName(didirade::program::ApplicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral(DIDIRADE_VERSION));
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace didirade;

    if (asksForHelpOrVersion(argc, argv)) {
        const QCoreApplication application(argc, argv);
        nameTheProgram();
        QCommandLineParser arguments;
        describeArguments(arguments);
        arguments.process(application);
        return 0;
    }

#ifdef SIGXFSZ
    // A file size limit then fails a save like a full disk, instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    nameTheProgram();
    QApplication::setWindowIcon(ProgramIcon());
    // Lets desktops match the window to the installed didirade.desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("didirade"));

    // The program speaks Japanese, so Qt's own texts (file dialogs, the message box's details
    // button) do too, whatever the system's locale.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    OptionSettings options;
    const auto table = std::make_unique<TeamTable>();
    SystemFileDialogs dialogs;
    const EditorLauncher launcher;
    MessageBoxEffects effects(launcher);
    const ProgramContext context {
        options, *table, effects, dialogs, SettingsFilePath(), ReadmeFilePath()};

    QCommandLineParser arguments;
    describeArguments(arguments);
    arguments.process(application);

    const std::unique_ptr<frmRURAR> window = Main(context, arguments.positionalArguments());
    return QApplication::exec();
}
