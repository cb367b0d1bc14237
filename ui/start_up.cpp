/*
 * Loads the options, shows the main window with the start-up files, and logs the paths used for
 * diagnosis.
 */
#include "ui/start_up.h"

#include "settings/options_store.h"
#include "ui/main_window.h"
#include "ui/path_text.h"

#include <QLoggingCategory>

namespace didirade {

namespace {

Q_LOGGING_CATEGORY(lcStartup, "didirade.startup", QtWarningMsg)

} // namespace

std::unique_ptr<frmRURAR> Main(const ProgramContext &context, const QStringList &files)
{
    // Loaded before the window is built, since the window is constructed from this same context.
    LoadOptions(context.options, context.settingsFile);
    auto window = std::make_unique<frmRURAR>(context);
    // QStringList::value gives an empty string for a missing index, so fewer than two files leave
    // boxes empty.
    window->setFiles(files.value(0), files.value(1));
    window->show();
    // For whoever checks an installation: QT_LOGGING_RULES="didirade.startup.info=true".
    qCInfo(lcStartup).noquote() << "settings:" << FromPath(context.settingsFile);
    qCInfo(lcStartup).noquote() << "read-me:" << FromPath(context.readmeFile);
    qCInfo(lcStartup).noquote() << "window shown:" << window->windowTitle();
    return window;
}

} // namespace didirade
