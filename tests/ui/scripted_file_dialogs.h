// A file chooser that answers from a script ("" is a cancel) and records what it was asked.
#pragma once

#include "ui/file_dialogs.h"

#include <QStringList>
#include <QWidget>

namespace didirade::test {

// One entry per dialog call, in call order, so a test can check both how many dialogs opened and
// what each was given. labels and patterns are parallel lists, one item per filter; selectedFilter
// stays 0 for save requests, while title and defaultExtension stay empty for open requests.
struct FileDialogRequest
{
    QString kind; ///< "open" or "save"
    QString owner; ///< the owner window's objectName
    QStringList labels;
    QStringList patterns;
    QString initialFolder;
    int selectedFilter = 0;
    QString title;
    QString defaultExtension;
};

class ScriptedFileDialogs final : public FileDialogs
{
public:
    QString OpnDlg(QWidget *owner, const FileFilters &filters, const QString &initialFolder,
        int selectedFilter) override
    {
        record(QStringLiteral("open"), owner, filters, initialFolder, {}, {});
        // record has just appended this call's entry, so last() is the request being answered.
        requests.last().selectedFilter = selectedFilter;
        // Both kinds of dialog take answers from one shared queue, front first; once the script is
        // used up, every further call gets an empty string, a cancel.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QString SavDlg(QWidget *owner, const FileFilters &filters, const QString &initialFolder,
        const QString &title, const QString &defaultExtension) override
    {
        record(QStringLiteral("save"), owner, filters, initialFolder, title, defaultExtension);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QStringList answers;
    QList<FileDialogRequest> requests;

private:
    void record(const QString &kind, QWidget *owner, const FileFilters &filters,
        const QString &initialFolder, const QString &title, const QString &defaultExtension)
    {
        // A null owner is recorded as an empty name.
        FileDialogRequest request {kind, owner ? owner->objectName() : QString(), {}, {},
            initialFolder, 0, title, defaultExtension};
        for (const FileFilter &filter : filters) {
            request.labels << filter.label;
            request.patterns << filter.pattern;
        }
        requests << request;
    }
};

} // namespace didirade::test
