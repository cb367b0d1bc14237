// Writes where the running program finds its settings and read-me, and saves options there: run
// from a folder whose name is no valid text, it shows that those paths keep the folder's bytes.
#include "platform/program_folder.h"
#include "settings/options_store.h"
#include "text/utf8.h"

#include <fstream>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 64;
    std::ofstream out(argv[1], std::ios::binary);
    out << didirade::PathUtf8(didirade::SettingsFilePath()) << '\n'
        << didirade::PathUtf8(didirade::ReadmeFilePath()) << '\n';
    return didirade::SaveOptions({0, 0, 1, u"probe"}, didirade::SettingsFilePath()).error ? 1 : 0;
}
