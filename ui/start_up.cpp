#include "ui/start_up.h"

#include "settings/options_store.h"
#include "ui/main_window.h"

namespace didirade {

std::unique_ptr<frmRURAR> Main(const ProgramContext &context)
{
    LoadOptions(context.options, context.settingsFile);
    auto window = std::make_unique<frmRURAR>(context);
    window->show();
    return window;
}

} // namespace didirade
