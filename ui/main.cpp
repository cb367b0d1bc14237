// The window program: one options record, one team table, the system's dialogs and editor.
#include "core/team_table.h"
#include "settings/option_settings.h"
#include "settings/program_folder.h"
#include "ui/editor_launcher.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/message_box_effects.h"
#include "ui/program_icon.h"
#include "ui/program_info.h"
#include "ui/start_up.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <csignal>
#include <memory>

int main(int argc, char *argv[])
{
    using namespace didirade;

#ifdef SIGXFSZ
    // A file size limit then fails a save like a full disk, instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(program::ApplicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(DIDIRADE_VERSION));
    QApplication::setWindowIcon(ProgramIcon());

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

    const std::unique_ptr<frmRURAR> window = Main(context);
    return QApplication::exec();
}
