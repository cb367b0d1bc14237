/*
 * Checks GetStrLenB against a table of texts and against the size of cp932::encode for the same
 * text, so the byte count and the encoder are held to agree.
 */
#include "text/byte_length.h"

#include "text/cp932.h"

#include <gtest/gtest.h>

namespace didirade {
namespace {

TEST(GetStrLenB, CountsCodePage932Bytes)
{
    struct Case
    {
        const char *name;
        std::u16string text;
        std::int32_t bytes;
    };
    // In "mixed", A and the half-width katakana take one byte each and the kanji two, totalling 4;
    // in the last case each character without a form counts as the one-byte '?' the encoder
    // writes, the emoji's two units included.
    const Case cases[] = {
        {"empty", u"", 0},
        {"ASCII", u"BGM", 3},
        {"katakana and kanji", u"チーム名", 8},
        {"full-width A", u"\uFF21", 2},
        {"half-width katakana", u"\uFF71", 1},
        {"ideographic space", u"\u3000", 2},
        {"mixed", u"A\uFF71\u91CE", 4},
        {"undefined double-byte code", std::u16string(1, cp932::kUndefinedChar), 2},
        {"stray single byte A0", u"\uF8F0", 1},
        {"no code page 932 form", u"\u00E9\U0001F600", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetStrLenB(c.text), c.bytes);
        EXPECT_EQ(static_cast<std::size_t>(GetStrLenB(c.text)), cp932::encode(c.text).size());
    }
}

} // namespace
} // namespace didirade
