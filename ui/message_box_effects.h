// The conversion's messages as message boxes, and its editor through the editor launcher.
#pragma once

#include "ui/window_effects.h"

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace didirade {

class EditorLauncher;

class MessageBoxEffects final : public WindowEffects
{
public:
    explicit MessageBoxEffects(const EditorLauncher &launcher);

    /// A modal box over the active window.
    void showMessage(const std::u16string &text, const std::u16string &title, int style,
        const std::u16string &details) override;
    void startEditor(
        const std::u16string &editorCommand, const std::filesystem::path &file) override;

private:
    const EditorLauncher &m_launcher;
};

/// The box for one message: the icon of the style's number, one OK button, the text's
/// CR-separated lines as lines, and `details` (when there are any) behind the details button.
std::unique_ptr<QMessageBox> MakeMessageBox(const QString &text, const QString &title, int style,
    const QString &details, QWidget *parent = nullptr);

} // namespace didirade
