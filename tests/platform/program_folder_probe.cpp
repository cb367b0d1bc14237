// Writes where the running program finds its settings and read-me, and saves options there: run
// from a folder whose name is no valid text, it shows that those paths keep the folder's bytes.
#include "settings/options_store.h"
#include "platform/program_folder.h"

#include <fstream>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 64;
    std::ofstream out(argv[1], std::ios::binary);
    out << didirade::SettingsFilePath().native() << '\n'
        << didirade::ReadmeFilePath().native() << '\n';
    return didirade::SaveOptions({0, 0, 1, u"probe"}, didirade::SettingsFilePath()) ? 1 : 0;
}
