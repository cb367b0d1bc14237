#include "settings/options_store.h"

#include "platform/file_system_error.h"

#include "settings/ini_access.h"

#include <exception>
#include <string>
#include <system_error>

namespace didirade {
namespace {

constexpr std::u16string_view kSection = u"Option";

std::int16_t loadInteger(
    std::u16string_view key, std::u16string_view defaultText, const std::filesystem::path &iniFile)
{
    try {
        return GetIniInt(kSection, key, defaultText, iniFile);
    } catch (const std::exception &) {
        // The option stays as the record starts out, off; its default is only for a missing key.
        return 0;
    }
}

std::u16string decimal(std::int16_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

void LoadOptions(OptionSettings &options, const std::filesystem::path &iniFile)
{
    options.ConvertUniform = loadInteger(u"ConvertUniform", u"0", iniFile);
    options.CutUniform = loadInteger(u"CutUniform", u"0", iniFile);
    options.ExeTextEditor = loadInteger(u"ExeTextEditor", u"1", iniFile);
    try {
        options.TextEditor = GetIniStr(kSection, u"TextEditor", u"notepad.exe", iniFile);
    } catch (const std::exception &) {
        options.TextEditor.clear();
    }
}

std::optional<FileError> SaveOptions(
    const OptionSettings &options, const std::filesystem::path &iniFile)
{
    const std::u16string convertUniform = decimal(options.ConvertUniform);
    const std::u16string cutUniform = decimal(options.CutUniform);
    const std::u16string exeTextEditor = decimal(options.ExeTextEditor);
    // The user's configuration folder may not be there before the first save.
    const std::filesystem::path folder = iniFile.parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)
        && !std::filesystem::create_directories(folder, error) && error)
        return SystemFileError(FileAccess::Write, iniFile, error.value());
    // One change for all four, so that a save is never half made.
    const IniEntry entries[] = {
        {u"ConvertUniform", convertUniform},
        {u"CutUniform", cutUniform},
        {u"ExeTextEditor", exeTextEditor},
        {u"TextEditor", options.TextEditor},
    };
    return WriteIniStrs(kSection, entries, iniFile);
}

} // namespace didirade
