// The open-file and save-file dialogs behind a small interface, so that windows can be tested
// with a scripted chooser and the program uses the system's own dialogs.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QWidget;

namespace didirade {

/// One entry of a dialog's file type list: the label the user sees and the pattern it selects.
struct FileFilter
{
    QString label;
    QString pattern;
};

using FileFilters = QList<FileFilter>;

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    /// The chosen existing file's full path, or an empty text when the user cancelled. The
    /// dialog opens on the filter at `selectedFilter` in the list.
    virtual QString OpnDlg(QWidget *owner, const FileFilters &filters, const QString &initialFolder,
        int selectedFilter)
        = 0;

    /// The chosen file name's full path, or an empty text when the user cancelled. An empty title
    /// leaves the dialog's own; `defaultExtension` (without the dot) goes on a name without one.
    virtual QString SavDlg(QWidget *owner, const FileFilters &filters, const QString &initialFolder,
        const QString &title, const QString &defaultExtension)
        = 0;
};

/// Qt's file dialogs, modal to the owner. Choosing a file makes its folder the current folder.
class SystemFileDialogs final : public FileDialogs
{
public:
    QString OpnDlg(QWidget *owner, const FileFilters &filters, const QString &initialFolder,
        int selectedFilter) override;
    QString SavDlg(QWidget *owner, const FileFilters &filters, const QString &initialFolder,
        const QString &title, const QString &defaultExtension) override;
};

/// Qt's name filters for the list, in order. Each shows its label exactly (the dialog hides
/// the pattern Qt needs in parentheses); "*.*" selects every file, with or without a dot.
QStringList NameFilters(const FileFilters &filters);

/// The dialogs, set up but not yet shown, with the given filter (the open dialog) or the first
/// one (the save dialog) selected.
std::unique_ptr<QFileDialog> MakeOpenDialog(
    QWidget *owner, const FileFilters &filters, const QString &initialFolder, int selectedFilter);
std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget *owner, const FileFilters &filters,
    const QString &initialFolder, const QString &title, const QString &defaultExtension);

/// Shows the dialog modally. Returns the chosen file, or an empty text on cancel; a chosen
/// file's folder becomes the current folder.
QString ChooseFile(QFileDialog &dialog);

} // namespace didirade
