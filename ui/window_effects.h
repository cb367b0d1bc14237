// What the windows need from the world outside the program: a message box and an editor. The
// program passes in the real ones, the tests a recording fake.
#pragma once

#include <filesystem>
#include <string>

namespace didirade {

/// Message box styles, as the platform numbers them.
inline constexpr int kStyleInformation = 64; ///< information icon, OK button
inline constexpr int kStyleStop = 16; ///< stop icon, OK button
inline constexpr int kStyleWarning = 48; ///< exclamation icon, OK button

class WindowEffects
{
public:
    virtual ~WindowEffects() = default;

    /// Shows a message and returns when the user has closed it. Lines of `text` are joined by a
    /// carriage return alone; `details` (possibly empty) is extra text behind the message.
    virtual void showMessage(const std::u16string &text, const std::u16string &title, int style,
        const std::u16string &details)
        = 0;

    /// Starts the editor on the file without waiting for it; a failure to start is not reported.
    virtual void startEditor(const std::u16string &editorCommand, const std::filesystem::path &file)
        = 0;
};

} // namespace didirade
