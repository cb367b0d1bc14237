#include "settings/options_store.h"

#include "platform/file_system_error.h"

#include "settings/ini_access.h"
#include "settings/ini_file.h"

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace didirade {
namespace {

constexpr std::u16string_view kSection = u"Option";

std::int16_t loadInteger(
    const IniSnapshot &settings, std::u16string_view key, std::u16string_view defaultText)
{
    try {
        return settings.integer(kSection, key, defaultText);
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
    std::optional<IniSnapshot> settings;
    try {
        // Saves replace the file whole, so one reading gives the four of one save; four readings
        // could mix two.
        settings.emplace(iniFile);
    } catch (const std::exception &) {
        // Too large to hold: every option stays as the record starts out.
        options = OptionSettings();
        return;
    }
    options.ConvertUniform = loadInteger(*settings, u"ConvertUniform", u"0");
    options.CutUniform = loadInteger(*settings, u"CutUniform", u"0");
    options.ExeTextEditor = loadInteger(*settings, u"ExeTextEditor", u"1");
    try {
        options.TextEditor = settings->str(kSection, u"TextEditor", u"notepad.exe");
    } catch (const std::exception &) {
        options.TextEditor.clear();
    }
}

OptionsSaveResult SaveOptions(const OptionSettings &options, const std::filesystem::path &iniFile)
{
    // An editor with a character the file cannot hold would load back as another command; the
    // file keeps the one it had, and the caller tells the user.
    const std::optional<char32_t> unsaved = ini::unwritableCharacter(options.TextEditor);
    const std::u16string convertUniform = decimal(options.ConvertUniform);
    const std::u16string cutUniform = decimal(options.CutUniform);
    const std::u16string exeTextEditor = decimal(options.ExeTextEditor);
    // The user's configuration folder may not be there before the first save.
    const std::filesystem::path folder = iniFile.parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)
        && !std::filesystem::create_directories(folder, error) && error)
        return {SystemFileError(FileAccess::Write, iniFile, error.value()), unsaved};
    // One change for all of them, so that a save is never half made; the editor comes last, so
    // that it can be left out.
    const IniEntry entries[] = {
        {u"ConvertUniform", convertUniform},
        {u"CutUniform", cutUniform},
        {u"ExeTextEditor", exeTextEditor},
        {u"TextEditor", options.TextEditor},
    };
    const std::span<const IniEntry> saved = std::span(entries).first(unsaved ? 3 : 4);
    return {WriteIniStrs(kSection, saved, iniFile), unsaved};
}

} // namespace didirade
