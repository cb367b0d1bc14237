// Writes where the running program finds its settings and read-me, and saves options there: run
// from a folder whose name is no valid text, it shows that those paths keep the folder's bytes.
#include "platform/program_folder.h"
#include "settings/options_store.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The path as UTF-8; on Linux that is its bytes as they are, valid text or not.
std::string bytesOf(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 64;
    std::ofstream out(argv[1], std::ios::binary);
    out << bytesOf(didirade::SettingsFilePath()) << '\n'
        << bytesOf(didirade::ReadmeFilePath()) << '\n';
    return didirade::SaveOptions({0, 0, 1, u"probe"}, didirade::SettingsFilePath()) ? 1 : 0;
}
