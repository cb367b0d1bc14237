// What Explorer shows of the two Windows programs: their version information, read back as
// Windows reads it, the window program's icon, and its manifest.
#include "ui/program_info.h"

#include <QtTest>

#include <string>
#include <vector>
#include <windows.h>

using namespace didirade;

namespace {

// Holds one program's raw version resource: read must succeed first, because text and numbers only
// query the block it fills.
struct VersionInfo
{
    std::vector<char> block;

    bool read(const std::wstring &program)
    {
        DWORD ignored = 0;
        const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &ignored);
        // A size of 0 means no version resource could be found; the && then returns false without
        // calling GetFileVersionInfoW on the empty block.
        block.assign(size, '\0');
        return size > 0 && ::GetFileVersionInfoW(program.c_str(), 0, size, block.data());
    }

    QString text(const wchar_t *name) const
    {
        void *value = nullptr;
        UINT length = 0;
        // Only this one string table is looked up. A name absent from it yields "<missing>", so a
        // failed comparison shows that word instead of an empty string.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
        if (!::VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
            return QStringLiteral("<missing>");
        // VerQueryValueW's string values end in a NUL, which is where fromWCharArray stops
        // reading.
        return QString::fromWCharArray(static_cast<const wchar_t *>(value));
    }

    QList<int> numbers() const
    {
        void *value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueW(block.data(), L"\\", &value, &length) || length == 0)
            return {};
        const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
        return {HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
            HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS),
            HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
            HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS)};
    }
};

} // namespace

class WindowsResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void bothProgramsCarryTheirVersion_data();
    void bothProgramsCarryTheirVersion();
    void theWindowProgramCarriesItsIconAndManifest();
};

// Each row pairs a program's built path, taken from a build-time macro, with the file name its
// resource must report as OriginalFilename.
void WindowsResourcesTest::bothProgramsCarryTheirVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("the window program")
        << QStringLiteral(DIDIRADE_WINDOW_EXE) << QStringLiteral("didirade.exe");
    QTest::newRow("the converter")
        << QStringLiteral(DIDIRADE_CONVERT_EXE) << QStringLiteral("didirade-convert.exe");
}

void WindowsResourcesTest::bothProgramsCarryTheirVersion()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    VersionInfo info;
    // The failure message names the path, so a missing or unreadable program is identified.
    QVERIFY2(info.read(program.toStdWString()), qPrintable(program));
    QCOMPARE(info.text(L"FileVersion"), QStringLiteral("0.01.0001"));
    QCOMPARE(info.text(L"ProductVersion"), QStringLiteral("0.01.0001"));
    QCOMPARE(info.numbers(), (QList<int> {0, 1, 0, 1, 0, 1, 0, 1}));
    QCOMPARE(info.text(L"ProductName"), QStringLiteral("Didirade"));
    QCOMPARE(info.text(L"OriginalFilename"), name);
    QVERIFY(info.text(L"FileDescription").startsWith(QStringLiteral("Didirade ")));
    // The same words as the About box.
    QCOMPARE(info.text(L"LegalCopyright"), program::CopyrightText());
}

void WindowsResourcesTest::theWindowProgramCarriesItsIconAndManifest()
{
    const std::wstring program = QStringLiteral(DIDIRADE_WINDOW_EXE).toStdWString();
    HICON large = nullptr;
    HICON small = nullptr;
    // Index -1 with no output handles only counts the icons in the file, and exactly one is
    // required.
    QCOMPARE(::ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0), 1u);
    // One large and one small image of the first icon: two handles.
    QCOMPARE(::ExtractIconExW(program.c_str(), 0, &large, &small, 1), 2u);
    QVERIFY(large != nullptr);
    QVERIFY(small != nullptr);
    ::DestroyIcon(large);
    ::DestroyIcon(small);

    const HMODULE module = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    QVERIFY(module != nullptr);
    // Type 24 is the manifest resource type (RT_MANIFEST); the manifest is looked up under id 1.
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    QVERIFY2(found != nullptr, "no manifest");
    const auto *bytes = static_cast<const char *>(::LockResource(::LoadResource(module, found)));
    // QByteArray copies the bytes, so the manifest stays readable after FreeLibrary unloads the
    // module they pointed into.
    const QByteArray manifest(bytes, static_cast<qsizetype>(::SizeofResource(module, found)));
    ::FreeLibrary(module);
    // Each fragment must occur verbatim in the manifest; these are plain substring checks, with no
    // XML parsing.
    for (const char *part : {"8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a", "PerMonitorV2",
             "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true",
             "Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""})
        QVERIFY2(manifest.contains(part), part);
}

QTEST_MAIN(WindowsResourcesTest)
#include "windows_resources_test.moc"
