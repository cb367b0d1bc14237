/*
 * Builds Qt file dialogs from a list of label and pattern filters and runs them modally.
 * makeDialog sets what both kinds share: the filters, the selected one and the starting folder.
 * MakeOpenDialog and MakeSaveDialog then add their accept and file modes. ChooseFile shows either
 * kind, returns the first chosen path in native separators and makes that path's folder the
 * process's current folder, so later dialogs that start from the current folder open there. A save
 * dialog warns and stays open when the typed name's folder does not exist.
 */
#include "ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace didirade {

namespace {

const QString kAllFilesPattern = QStringLiteral("*.*");

// Shown when a save name points into a folder that is not there; %1 is the folder.
const QString kMissingFolderMessage
    = QStringLiteral("%1\nこのフォルダーは存在しません。\nフォルダー名を確かめてください。");

QString qtPattern(const QString &pattern)
{
#ifdef Q_OS_WIN
    return pattern;
#else
    // On Windows "*.*" means every file; here it would skip every name without a dot.
    return pattern == kAllFilesPattern ? QStringLiteral("*") : pattern;
#endif
}

// Save dialogs only accept a name in a folder that exists, as the open dialogs already do.
class ExistingFolderFileDialog final : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        if (acceptMode() == AcceptSave) {
            // With nothing selected, value(0) gives an empty text, and the check below lets that
            // through to Qt's own accept.
            const QString chosen = selectedFiles().value(0);
            const QFileInfo folder(QFileInfo(chosen).absolutePath());
            // Returning before QFileDialog::accept keeps the dialog open, so the user can correct
            // the name after closing the warning.
            if (!chosen.isEmpty() && !folder.isDir()) {
                QMessageBox::warning(this, windowTitle(),
                    kMissingFolderMessage.arg(QDir::toNativeSeparators(folder.filePath())));
                return;
            }
        }
        QFileDialog::accept();
    }
};

std::unique_ptr<QFileDialog> makeDialog(
    QWidget *owner, const FileFilters &filters, const QString &initialFolder, int selectedFilter)
{
    auto dialog = std::make_unique<ExistingFolderFileDialog>(owner);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    const QStringList nameFilters = NameFilters(filters);
    dialog->setNameFilters(nameFilters);
    // With no filters nothing is selected. An out-of-range index falls back to the first filter:
    // for example, 5 with two filters selects the first.
    if (!nameFilters.isEmpty())
        dialog->selectNameFilter(nameFilters.value(selectedFilter, nameFilters.first()));
    dialog->setDirectory(initialFolder);
    return dialog;
}

} // namespace

QStringList NameFilters(const FileFilters &filters)
{
    QStringList nameFilters;
    // Outside Windows a label "Files" with "*.*" becomes "Files (*)"; on Windows it stays "Files
    // (*.*)".
    for (const FileFilter &filter : filters)
        nameFilters << filter.label + QStringLiteral(" (") + qtPattern(filter.pattern) + u')';
    return nameFilters;
}

std::unique_ptr<QFileDialog> MakeOpenDialog(
    QWidget *owner, const FileFilters &filters, const QString &initialFolder, int selectedFilter)
{
    auto dialog = makeDialog(owner, filters, initialFolder, selectedFilter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget *owner, const FileFilters &filters,
    const QString &initialFolder, const QString &title, const QString &defaultExtension)
{
    // The save dialog always opens on the first filter.
    auto dialog = makeDialog(owner, filters, initialFolder, 0);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->setDefaultSuffix(defaultExtension);
    return dialog;
}

QString ChooseFile(QFileDialog &dialog)
{
    // Cancel and closing the dialog both end here with an empty text, and the current folder is
    // left as it was.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return {};
    // Every dialog opens in the current folder, so the next one starts where this one ended.
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return QDir::toNativeSeparators(chosen);
}

QString SystemFileDialogs::OpnDlg(
    QWidget *owner, const FileFilters &filters, const QString &initialFolder, int selectedFilter)
{
    return ChooseFile(*MakeOpenDialog(owner, filters, initialFolder, selectedFilter));
}

QString SystemFileDialogs::SavDlg(QWidget *owner, const FileFilters &filters,
    const QString &initialFolder, const QString &title, const QString &defaultExtension)
{
    return ChooseFile(*MakeSaveDialog(owner, filters, initialFolder, title, defaultExtension));
}

} // namespace didirade
