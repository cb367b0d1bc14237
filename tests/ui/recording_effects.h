// A stand-in for the message box and the editor that remembers what it was asked to do.
#pragma once

#include "ui/window_effects.h"

#include <vector>

namespace didirade::test {

struct ShownMessage
{
    std::u16string text;
    std::u16string title;
    int style = 0;
    std::u16string details;
};

struct StartedEditor
{
    std::u16string command;
    std::filesystem::path file;
};

class RecordingEffects : public WindowEffects
{
public:
    void showMessage(const std::u16string &text, const std::u16string &title, int style,
        const std::u16string &details) override
    {
        messages.push_back({text, title, style, details});
    }
    void startEditor(const std::u16string &command, const std::filesystem::path &file) override
    {
        editors.push_back({command, file});
    }

    std::vector<ShownMessage> messages;
    std::vector<StartedEditor> editors;
};

} // namespace didirade::test
