/*
 * Checks MkPFStr, which joins a folder and a file name with a separator. The separator is added in
 * every case except after a root. A root is one character, a colon and a backslash when the
 * separator is a backslash, or a lone slash when it is a slash. A folder that already ends in the
 * separator gets a second one, and an empty folder yields the separator followed by the name.
 */
#include "text/path_join.h"

#include <gtest/gtest.h>

namespace didirade {
namespace {

TEST(MkPFStr, JoinsWithOneSeparatorExceptAfterARoot)
{
    struct Case
    {
        const char *name;
        char16_t separator;
        std::u16string folder, file, joined;
    };
    // Examples of the root rule: "1:\" is a root because any single character may come before the
    // colon, but "AB:\" has four characters and gets a second backslash, and a share path is never
    // a root.
    const Case cases[] = {
        {"drive root", u'\\', u"C:\\", u"Readme.txt", u"C:\\Readme.txt"},
        {"any character before the colon", u'\\', u"1:\\", u"Didirade.ini", u"1:\\Didirade.ini"},
        {"folder without a trailing backslash", u'\\', u"C:\\Tools\\Didirade", u"Readme.txt",
            u"C:\\Tools\\Didirade\\Readme.txt"},
        {"trailing backslash of a non-root is doubled", u'\\', u"C:\\Tools\\", u"Readme.txt",
            u"C:\\Tools\\\\Readme.txt"},
        {"drive without its backslash", u'\\', u"C:", u"Didirade.ini", u"C:\\Didirade.ini"},
        {"longer text ending like a root", u'\\', u"AB:\\", u"Didirade.ini",
            u"AB:\\\\Didirade.ini"},
        {"share root is not a drive root", u'\\', u"\\\\server\\share\\", u"a.ini",
            u"\\\\server\\share\\\\a.ini"},
        {"empty folder with backslash", u'\\', u"", u"Didirade.ini", u"\\Didirade.ini"},
        {"empty name", u'\\', u"C:\\Tools", u"", u"C:\\Tools\\"},
        {"slash root", u'/', u"/", u"Readme.txt", u"/Readme.txt"},
        {"slash folder", u'/', u"/opt/didirade", u"Didirade.ini", u"/opt/didirade/Didirade.ini"},
        {"trailing slash of a non-root is doubled", u'/', u"/opt/", u"Readme.txt",
            u"/opt//Readme.txt"},
        {"drive root form means nothing with a slash", u'/', u"C:\\", u"a.ini", u"C:\\/a.ini"},
        {"empty folder with slash", u'/', u"", u"Didirade.ini", u"/Didirade.ini"},
        {"names in Japanese", u'/', u"/home/ユーザー", u"設定.ini", u"/home/ユーザー/設定.ini"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MkPFStr(c.folder, c.file, c.separator), c.joined);
    }
}

#ifndef _WIN32
// Resource limits, pipes and child processes as POSIX has them.
TEST(MkPFStr, JoinsPathsInTheSystemsOwnBytes)
{
    namespace fs = std::filesystem;
    // The filesystem::path overload joins native bytes. A byte outside ASCII passes through
    // unchanged rather than going through a text conversion, and the root and trailing-slash rules
    // are the same as for UTF-16 strings.
    EXPECT_EQ(MkPFStr(fs::path("/opt/caf\xE9"), fs::path("Didirade.ini")).native(),
        "/opt/caf\xE9/Didirade.ini");
    EXPECT_EQ(MkPFStr(fs::path("/"), fs::path("Readme.txt")).native(), "/Readme.txt");
    EXPECT_EQ(MkPFStr(fs::path("/opt/"), fs::path("Readme.txt")).native(), "/opt//Readme.txt");
}
#endif

// Without a separator argument, the backslash is used on Windows and the slash elsewhere, so the
// same calls give platform-specific results.
TEST(MkPFStr, UsesThePlatformSeparatorByDefault)
{
#ifdef _WIN32
    EXPECT_EQ(MkPFStr(u"C:\\", u"Readme.txt"), u"C:\\Readme.txt");
    EXPECT_EQ(MkPFStr(u"C:\\Tools", u"Readme.txt"), u"C:\\Tools\\Readme.txt");
#else
    EXPECT_EQ(MkPFStr(u"/", u"Readme.txt"), u"/Readme.txt");
    EXPECT_EQ(MkPFStr(u"/opt/didirade", u"Readme.txt"), u"/opt/didirade/Readme.txt");
#endif
}

} // namespace
} // namespace didirade
