// A fresh world for one window test: its own folder for the settings and read-me files, its own
// options and table, and recording fakes for the effects and the file dialogs.
#pragma once

#include "core/team_table.h"
#include "recording_effects.h"
#include "scripted_file_dialogs.h"
#include "settings/option_settings.h"
#include "ui/path_text.h"
#include "ui/program_context.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace didirade::test {

struct WindowWorld
{
    QTemporaryDir folder;
    OptionSettings options;
    std::unique_ptr<TeamTable> table = std::make_unique<TeamTable>();
    RecordingEffects effects;
    ScriptedFileDialogs dialogs;

    QString path(const QString &name) const { return folder.filePath(name); }
    QString settingsFile() const { return path(QStringLiteral("Didirade.ini")); }
    QString readmeFile() const { return path(QStringLiteral("Readme.txt")); }

    ProgramContext context()
    {
        return {options, *table, effects, dialogs, ToPath(settingsFile()), ToPath(readmeFile())};
    }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace didirade::test
