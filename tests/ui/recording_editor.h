// A stand-in editor: a program that writes the arguments it was given, NUL-separated, to args.out
// beside itself, so that a test sees exactly what a started editor received.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace didirade::test {

inline void WriteRecordingEditor(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/args.out\"\n"
               "printf '%s\\0' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

/// What the editor in `folder` last received; waits for it as long as a slow machine may need.
/// The record is read only once it opens: on Windows the recorder's own handle, with which it
/// renamed the record into place, may still deny readers for a moment after the name appears.
inline QStringList RecordedArguments(const QString &folder)
{
    QFile file(folder + QStringLiteral("/args.out"));
    if (!QTest::qWaitFor([&file] { return file.open(QIODevice::ReadOnly); }, 10000))
        return {QStringLiteral("<nothing recorded>")};
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
    arguments.removeLast(); // after the last NUL
    return arguments;
}

} // namespace didirade::test
