/*
 * Pins the Japanese text that each kind of Finding from reading a team file turns into, with one
 * table of cases per group of kinds. Each table runs through expectTexts, so a failing case is
 * traced by its name. Fields a kind does not use are left at their defaults, and the cases show
 * which fields each text draws on. The last tests check that FindingLine gives 0 for findings
 * about the whole file or a block, that FindingMessage drops the line prefix, and how
 * FormatFindings joins a FindingList.
 */
#include "messages/finding_text.h"

#include <gtest/gtest.h>

#include <span>

namespace didirade {
namespace {

// Ends every Encoding text after the encoding's name; the FormatFindings case with two findings
// reuses it.
const std::u16string kReadAs = u"として読みました（旧版のファイルは Shift_JIS で書き出します）";
// Ends every ValueNotGrade text, after the value as found.
const std::u16string kGrades = u"（S, A, B, C, D, E, - のいずれか）";

// One expected text: name labels the case in a failure, and finding sets only the fields its kind
// uses.
struct Case
{
    const char *name;
    Finding finding;
    std::u16string text;
};

// Takes a span, so each test's array is passed as it stands whatever its length; EXPECT_EQ does
// not stop the loop, so every case is checked even after one fails.
void expectTexts(std::span<const Case> cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindingText(c.finding), c.text);
    }
}

TEST(FindingText, SaysWhatAFileIsWhenItIsNoTeamText)
{
    using enum OtherFileKind;
    const Case cases[] = {
        {"empty", {.kind = FindingKind::NotTeamText, .fileKind = Empty}, u"ファイルが空です"},
        {"not text", {.kind = FindingKind::NotTeamText, .fileKind = NotText},
            u"テキストファイルではありません（画像や圧縮ファイルなど）"},
        {"EUC-JP", {.kind = FindingKind::NotTeamText, .line = 2, .fileKind = EucJp},
            u"2行目: 文字コードが EUC-JP の見出しです。Shift_JIS か UTF-8 で保存し直してください"},
        {"comma-separated values",
            {.kind = FindingKind::NotTeamText, .line = 5, .fileKind = CommaSeparated},
            u"5行目: 値がカンマで区切られています（CSV 形式）。値は空白で区切ってください"},
    };
    expectTexts(cases);
}

TEST(FindingText, TellsHowTheWholeFileWasRead)
{
    using enum FindingKind;
    // The older layout's text is these two pieces with the header's labels between them, as the
    // cases below build it.
    const std::u16string older = u"このファイルはすでに旧Windows版 ズバロプロ野球 の形式です"
                                 u"（旧版の見出し";
    const std::u16string pick00 = u"）。Windows版 ズバロプロ野球'00 のファイルを指定してください";
    // Cp932 is named Shift_JIS to the user; the BOM and the byte order of UTF-8 and UTF-16 are
    // shown in parentheses.
    const Case cases[] = {
        {"code page 932", {.kind = Encoding, .encoding = TextEncoding::Cp932},
            u"文字コードを Shift_JIS " + kReadAs},
        {"UTF-8", {.kind = Encoding, .encoding = TextEncoding::Utf8},
            u"文字コードを UTF-8 " + kReadAs},
        {"UTF-8 with a byte order mark", {.kind = Encoding, .encoding = TextEncoding::Utf8WithBom},
            u"文字コードを UTF-8（BOM 付き）" + kReadAs},
        {"UTF-16 little-endian", {.kind = Encoding, .encoding = TextEncoding::Utf16LittleEndian},
            u"文字コードを UTF-16（リトルエンディアン）" + kReadAs},
        {"UTF-16 big-endian", {.kind = Encoding, .encoding = TextEncoding::Utf16BigEndian},
            u"文字コードを UTF-16（ビッグエンディアン）" + kReadAs},
        // The older team header by its first label and the two the '00 header lacks.
        {"older team header", {.kind = OlderLayout, .line = 2, .header = HeaderKind::TeamLineOld},
            u"2行目: " + older + u"「; チーム名 … UNIFORM    BGM」" + pick00},
        {"older stadium header", {.kind = OlderLayout, .line = 3, .header = HeaderKind::StadiumOld},
            u"3行目: " + older + u"「; 球場」" + pick00},
        {"overlong line", {.kind = OverlongLine, .line = 7},
            u"7行目: 行が長すぎます（65536 バイトまで）。"
            u"チームデータの行ではないため、ここで読むのをやめました"},
    };
    expectTexts(cases);
}

TEST(FindingText, NamesTheTeamsAndTheirBlocks)
{
    using enum FindingKind;
    // SymbolMissing with no team numbers switches to a text about every team. For BlocksMissing,
    // the separators read are 12 less the teams listed: {9} gives 11 and {11, 12} gives 10, while
    // all twelve switch to a text that describes a separator. FileEndsEarly numbers the record
    // only in a section of many records: Fielders record 6 reads 野手6, while TeamLine record 1
    // reads as the team name line. The thirteenth separator is reported because teams stop at 12.
    const Case cases[] = {
        {"teams without SYMBOL", {.kind = SymbolMissing, .teams = {4, 7}},
            u"SYMBOL がないチーム: 4, 7（UNIFORM の行の 3 つめの値）"},
        {"no SYMBOL anywhere", {.kind = SymbolMissing, .teams = {}},
            u"どのチームにも SYMBOL がありません（UNIFORM の行の 3 つめの値）"},
        {"one block missing", {.kind = BlocksMissing, .teams = {9}},
            u"チーム9: チームのブロックがありません（区切りの行は 11 個しか読めませんでした）"},
        {"two blocks missing", {.kind = BlocksMissing, .teams = {11, 12}},
            u"チーム11, 12: チームのブロックがありません（区切りの行は 10 "
            u"個しか読めませんでした）"},
        // No separator at all: the text says what one looks like.
        {"all blocks missing",
            {.kind = BlocksMissing, .teams = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
            u"チームのブロックがありません"
            u"（「;」と 68 個の「-」からなる区切りの行が見つかりません）"},
        {"a file that ends in a section",
            {.kind = FileEndsEarly,
                .line = 300,
                .team = 7,
                .section = SectionId::Fielders,
                .record = 6},
            u"300行目: ファイルがここで終わっています（チーム7 野手6を読む途中でした）"},
        {"a file that ends below a team header",
            {.kind = FileEndsEarly,
                .line = 254,
                .team = 7,
                .section = SectionId::TeamLine,
                .record = 1},
            u"254行目: ファイルがここで終わっています（チーム7 チーム名の行を読む途中でした）"},
        {"empty block", {.kind = BlockEmpty, .line = 181, .team = 5},
            u"181行目: チーム5 のブロックにデータの行がありません"},
        {"thirteenth block", {.kind = BlocksUnread, .line = 506},
            u"506行目: 13 個目の区切りの行です。チームは 12 までのため、ここから後は"
            u"読みませんでした"},
    };
    expectTexts(cases);
}

// What a line that nearly is the separator differs in, for each kind of slip.
TEST(FindingText, SaysWhatALineMissesOfTheSeparator)
{
    using enum LineSlip;
    // count and wanted matter only to HyphenCount; the three blank slips leave them at zero.
    const auto separator = [](LineSlip slip, std::int64_t count = 0, std::int64_t wanted = 0) {
        return Finding {.kind = FindingKind::SeparatorNearMiss,
            .line = 171,
            .count = count,
            .slip = slip,
            .expectedCount = wanted};
    };
    const std::u16string looksLike = u"171行目: 区切りの行のようですが、";
    // Shared tail of the three blank slips, which differ only in where the blanks are: at the
    // line's start, at its end, or at both.
    const std::u16string only = u"に空白があります（区切りの行は「;」と 68 個の「-」だけの行です）";
    const Case cases[] = {
        {"blanks before it", separator(LeadingBlanks), looksLike + u"行頭" + only},
        {"blanks after it", separator(TrailingBlanks), looksLike + u"行末" + only},
        {"blanks around it", separator(BlanksAround), looksLike + u"行頭と行末" + only},
        {"a hyphen short", separator(HyphenCount, 67, 68),
            looksLike + u"「-」が 67 個あります（68 個のはずです）"},
    };
    expectTexts(cases);
}

// What a line that nearly is a section's header differs in, at which label, for each kind of slip.
TEST(FindingText, SaysWhatALineMissesOfAHeader)
{
    using enum LineSlip;
    const auto fielders = [](LineSlip slip, std::u16string label, std::u16string found = {},
                              std::int64_t count = 0, std::int64_t wanted = 0) {
        return Finding {.kind = FindingKind::HeaderNearMiss,
            .line = 139,
            .team = 4,
            .section = SectionId::Fielders,
            .value = std::move(found),
            .count = count,
            .header = HeaderKind::Fielders,
            .slip = slip,
            .expected = std::move(label),
            .expectedCount = wanted};
    };
    const std::u16string header = u"139行目: チーム4 の「野手」の見出しのようですが、";
    // For LabelChanged, count is how many labels differ: 2 adds that one more place differs, so
    // that clause gives count less one. LabelAdded with an empty label puts the extra label at the
    // start of the line. The SpaceInLabel text shows neither number.
    const Case cases[] = {
        {"a tab", fielders(TabForSpace, u";", {}, 1, 1),
            header + u"「;」の後の空白にタブがあります（半角スペース 1 個のはずです）"},
        {"an ideographic space", fielders(IdeographicSpaceForSpace, u"野手", {}, 1, 13),
            header + u"「野手」の後の空白に全角スペースがあります（半角スペース 13 個のはずです）"},
        {"spaces too few", fielders(Spacing, u"野手", {}, 12, 13),
            header + u"「野手」の後の空白が 12 個です（半角スペース 13 個のはずです）"},
        {"no space", fielders(Spacing, u"S", {}, 0, 1),
            header + u"「S」の後に空白がありません（半角スペース 1 個のはずです）"},
        {"a blank inside a label", fielders(SpaceInLabel, u"指数", {}, 1, 0),
            header + u"「指数」の中に空白があります"},
        {"a label changed", fielders(LabelChanged, u"走", u"歩", 1),
            header + u"「走」のところが「歩」です"},
        {"two labels changed", fielders(LabelChanged, u"走", u"歩", 2),
            header + u"「走」のところが「歩」です（ほかにも 1 か所違います）"},
        {"a label added", fielders(LabelAdded, u"指数", u"備考"),
            header + u"「指数」の後に見出しにない「備考」があります"},
        {"a label added first", fielders(LabelAdded, u"", u"メモ"),
            header + u"先頭に見出しにない「メモ」があります"},
        {"a label missing", fielders(LabelMissing, u"巧"), header + u"「巧」がありません"},
        {"another header",
            {.kind = FindingKind::HeaderNearMiss,
                .line = 5,
                .team = 1,
                .section = SectionId::UniformLine,
                .header = HeaderKind::UniformLine00,
                .slip = LabelMissing,
                .expected = u";"},
            u"5行目: チーム1 の「UNIFORM」の見出しのようですが、「;」がありません"},
    };
    expectTexts(cases);
}

// A section short from a line it took as a record, for each kind of line it may take, and with
// none of its records or some.
TEST(FindingText, NamesTheLineASectionTook)
{
    const auto shortAt
        = [](int team, SectionId section, int record, std::int64_t count, HeaderKind header) {
              return Finding {.kind = FindingKind::SectionShort,
                  .line = 200,
                  .team = team,
                  .section = section,
                  .record = record,
                  .count = count,
                  .header = header};
          };
    // In these cases the record taken is one past count, the lines the section had: Pitchers with
    // count 11 took the separator as pitcher 12. In the single-line sections (TeamLine,
    // UniformLine, Manager), count 0 says the line is absent, and the record is named as that
    // section's line, not by number. The older headers add 旧版の before the label.
    const Case cases[] = {
        {"separator", shortAt(5, SectionId::Pitchers, 12, 11, HeaderKind::None),
            u"200行目: チーム5 の投手の行が 11 行しかありません"
            u"（この区切りの行を投手12として読みました）"},
        {"team header", shortAt(9, SectionId::Pitchers, 10, 9, HeaderKind::TeamLine00),
            u"200行目: チーム9 の投手の行が 9 行しかありません"
            u"（この「チーム名」の見出しを投手10として読みました）"},
        {"UNIFORM header", shortAt(2, SectionId::TeamLine, 1, 0, HeaderKind::UniformLine00),
            u"200行目: チーム2 のチーム名の行がありません"
            u"（この「UNIFORM」の見出しをチーム名の行として読みました）"},
        {"manager header", shortAt(3, SectionId::UniformLine, 1, 0, HeaderKind::Manager),
            u"200行目: チーム3 のUNIFORM の行がありません"
            u"（この「監督」の見出しをUNIFORM の行として読みました）"},
        {"fielder header", shortAt(4, SectionId::Manager, 1, 0, HeaderKind::Fielders),
            u"200行目: チーム4 の監督の行がありません"
            u"（この「野手」の見出しを監督の行として読みました）"},
        {"pitcher header", shortAt(5, SectionId::Fielders, 16, 15, HeaderKind::Pitchers),
            u"200行目: チーム5 の野手の行が 15 行しかありません"
            u"（この「投手」の見出しを野手16として読みました）"},
        {"older team header", shortAt(2, SectionId::Fielders, 4, 3, HeaderKind::TeamLineOld),
            u"200行目: チーム2 の野手の行が 3 行しかありません"
            u"（この旧版の「チーム名」の見出しを野手4として読みました）"},
        {"older stadium header", shortAt(2, SectionId::Manager, 1, 0, HeaderKind::StadiumOld),
            u"200行目: チーム2 の監督の行がありません"
            u"（この旧版の「球場」の見出しを監督の行として読みました）"},
    };
    expectTexts(cases);
}

TEST(FindingText, NamesTheRecordsASectionLacksOrPassedOver)
{
    using enum FindingKind;
    // Shared tail of the CommentTaken texts: once past the header, a line starting with ; is read
    // as data.
    const std::u16string commentHint
        = u"として「;」で始まる行を読みました（見出しのあとでは、「;」で始まる行もデータの行"
          u"として読みます）";
    // SectionMissing moves the line into parentheses, as where the block starts, and leaves the
    // parentheses out when line is 0; count 0 reads as no line and count 11 as only 11 lines. The
    // RecordEmpty hint for Pitchers asks to check the number of pitcher lines, and for Manager
    // that a data line sits right under the header. RowUnread takes its limits, 16 fielders and 12
    // pitchers, from the section alone, with no count set.
    const Case cases[] = {
        {"comment taken as a fielder",
            {.kind = CommentTaken,
                .line = 238,
                .team = 6,
                .section = SectionId::Fielders,
                .record = 3,
                .count = 2},
            u"238行目: チーム6 野手3" + commentHint},
        {"comment taken as the UNIFORM line",
            {.kind = CommentTaken,
                .line = 231,
                .team = 6,
                .section = SectionId::UniformLine,
                .record = 1},
            u"231行目: チーム6 UNIFORM の行" + commentHint},
        // The block's first line stands in the text, not before it.
        {"no manager line",
            {.kind = SectionMissing, .line = 181, .team = 5, .section = SectionId::Manager},
            u"チーム5: 監督の行がありません（181行目からのブロック）"},
        {"pitchers short",
            {.kind = SectionMissing,
                .line = 181,
                .team = 5,
                .section = SectionId::Pitchers,
                .count = 11},
            u"チーム5: 投手の行が 11 行しかありません（181行目からのブロック）"},
        {"pitchers short, no block line known",
            {.kind = SectionMissing, .team = 5, .section = SectionId::Pitchers, .count = 9},
            u"チーム5: 投手の行が 9 行しかありません"},
        {"empty line taken as a pitcher",
            {.kind = RecordEmpty,
                .line = 221,
                .team = 5,
                .section = SectionId::Pitchers,
                .record = 12},
            u"221行目: チーム5 投手12として読んだ行に値がありません"
            u"（投手の行が 12 行あるか確かめてください）"},
        {"empty line taken as the manager line",
            {.kind = RecordEmpty,
                .line = 143,
                .team = 4,
                .section = SectionId::Manager,
                .record = 1},
            u"143行目: チーム4 監督の行として読んだ行に値がありません"
            u"（見出しのすぐ下にデータの行があるか確かめてください）"},
        {"17th fielder",
            {.kind = RowUnread, .line = 208, .team = 5, .section = SectionId::Fielders},
            u"208行目: チーム5 の野手は 16 人までのため、この行は読みませんでした"},
        {"13th pitcher",
            {.kind = RowUnread, .line = 505, .team = 12, .section = SectionId::Pitchers},
            u"505行目: チーム12 の投手は 12 人までのため、この行は読みませんでした"},
    };
    expectTexts(cases);
}

TEST(FindingText, TellsARowsShape)
{
    using enum FindingKind;
    // RowShort takes the required count from the section: 20 values for a fielder row and 4 for
    // the UNIFORM line. NameSplit is one value too many, 14 found against the pitcher row's 13,
    // blamed on a blank inside the name.
    const Case cases[] = {
        {"a fielder row short of values",
            {.kind = RowShort,
                .line = 58,
                .team = 2,
                .section = SectionId::Fielders,
                .record = 4,
                .count = 19},
            u"58行目: チーム2 野手4の行は値が 19 個しかありません（野手の行には 20 "
            u"個の値が要ります）"},
        {"a UNIFORM line short of values",
            {.kind = RowShort,
                .line = 6,
                .team = 1,
                .section = SectionId::UniformLine,
                .record = 1,
                .count = 3},
            u"6行目: チーム1 UNIFORM の行は値が 3 個しかありません（UNIFORM の行には 4 "
            u"個の値が要ります）"},
        {"a pitcher's name split",
            {.kind = NameSplit,
                .line = 101,
                .team = 3,
                .section = SectionId::Pitchers,
                .record = 2,
                .count = 14},
            u"101行目: チーム3 投手2の行は値が 14 個あります（13 個のはずです）。"
            u"名前の中の空白（半角・全角）で値が分かれています"},
    };
    expectTexts(cases);
}

TEST(FindingText, NamesAValueByItsTeamRecordAndColumn)
{
    using enum FindingKind;
    // Gathers the fields a value finding uses, with encoding defaulting to Cp932; count is not
    // among them, so tooWide sets it afterwards.
    const auto at = [](FindingKind kind, std::int32_t line, int team, SectionId section, int record,
                        std::size_t column, std::u16string value = {},
                        TextEncoding encoding = TextEncoding::Cp932) {
        return Finding {.kind = kind,
            .line = line,
            .team = team,
            .section = section,
            .record = record,
            .column = column,
            .value = std::move(value),
            .encoding = encoding};
    };
    const auto fielder5 = [&](FindingKind kind, std::size_t column, std::u16string value = {}) {
        return at(kind, 106, 3, SectionId::Fielders, 5, column, std::move(value));
    };
    const std::u16string unwritable = u"は Shift_JIS で書けない文字です";
    Finding tooWide = at(ValueTooWide, 46, 2, SectionId::TeamLine, 1, 0);
    tooWide.count = 32795;
    const Case cases[] = {
        {"blank grade", fielder5(ValueMissing, 11), u"106行目: チーム3 野手5の「走」がありません"},
        {"unlabelled first column", fielder5(ValueMissing, 0),
            u"106行目: チーム3 野手5の「先頭の欄」がありません"},
        {"no line known", at(ValueMissing, 0, 3, SectionId::Fielders, 5, 19),
            u"チーム3 野手5の「指数」がありません"},
        {"manager rating", at(ValueMissing, 144, 4, SectionId::Manager, 1, 9),
            u"144行目: チーム4 監督の行の「抑」がありません"},
        {"stadium", at(ValueMissing, 48, 2, SectionId::TeamLine, 1, 3),
            u"48行目: チーム2 チーム名の行の「球場」がありません"},
        // What the UNIFORM line must hold, as a SYMBOL left out moves BGM into its place.
        {"BGM", at(ValueMissing, 231, 6, SectionId::UniformLine, 1, 3),
            u"231行目: チーム6 UNIFORM の行の「BGM」がありません"
            u"（UNIFORM 2 つ、SYMBOL、BGM の順に 4 つの値が要ります）"},
        {"lower-case grade", fielder5(ValueNotGrade, 10, u"b"),
            u"106行目: チーム3 野手5の「肩」が「b」です" + kGrades},
        {"pitcher grade", at(ValueNotGrade, 169, 1, SectionId::Pitchers, 12, 9, u"Ｓ"),
            u"169行目: チーム1 投手12の「ス」が「Ｓ」です" + kGrades},
        {"long value cut", fielder5(ValueNotGrade, 16, u"ABCDEFGHIJKLMNOPQRSTU"),
            u"106行目: チーム3 野手5の「長」が「ABCDEFGHIJKLMNOPQRST…」です" + kGrades},
        // Cut before a character of two code units rather than through it.
        {"long value cut before a surrogate pair",
            fielder5(ValueNotGrade, 16, u"ABCDEFGHIJKLMNOPQRS\U0001F642X"),
            u"106行目: チーム3 野手5の「長」が「ABCDEFGHIJKLMNOPQRS…」です" + kGrades},
        {"control characters shown as ?", fielder5(ValueNotGrade, 4, u"A\tB\x01"),
            u"106行目: チーム3 野手5の「C」が「A?B?」です" + kGrades},
        {"character outside the BMP",
            at(CharacterUnwritable, 4, 1, SectionId::TeamLine, 1, 0, u"\U0001F642",
                TextEncoding::Utf8),
            u"4行目: チーム1 チーム名の行の「チーム名」の「\U0001F642」（U+1F642）" + unwritable},
        {"character of the BMP",
            at(CharacterUnwritable, 4, 1, SectionId::TeamLine, 1, 2, u"\uD55C",
                TextEncoding::Utf16LittleEndian),
            u"4行目: チーム1 チーム名の行の「記」の「\uD55C」（U+D55C）" + unwritable},
        {"control character named by its code",
            at(CharacterUnwritable, 4, 1, SectionId::TeamLine, 1, 0, u"\u0080", TextEncoding::Utf8),
            u"4行目: チーム1 チーム名の行の「チーム名」の制御文字（U+0080）" + unwritable},
        {"another control character",
            at(CharacterUnwritable, 4, 1, SectionId::TeamLine, 1, 1, u"\u0085", TextEncoding::Utf8),
            u"4行目: チーム1 チーム名の行の「略称」の制御文字（U+0085）" + unwritable},
        // The bytes are named as no character of the encoding the file was read in.
        {"bytes that are no UTF-16",
            at(CharacterUnwritable, 54, 2, SectionId::Fielders, 1, 1, u"\uFFFD",
                TextEncoding::Utf16BigEndian),
            u"54行目: チーム2 野手1の「野手」に UTF-16 として読めないバイト（U+FFFD）があります"},
        {"bytes that are no UTF-8",
            at(CharacterUnwritable, 54, 2, SectionId::Fielders, 1, 1, u"\uFFFD",
                TextEncoding::Utf8WithBom),
            u"54行目: チーム2 野手1の「野手」に UTF-8 として読めないバイト（U+FFFD）があります"},
        {"value too wide", tooWide,
            u"46行目: チーム2 チーム名の行の「チーム名」が長すぎて旧版の形式の欄に収まりません"
            u"（32795 バイト）"},
    };
    // U+FFFD is reported as bytes the file's encoding could not read, and that encoding is named
    // without its byte order or BOM.
    expectTexts(cases);
}

// What concerns the whole file, its blocks or a section's shortfall stands at no line of it.
TEST(FindingLine, IsZeroForTheWholeFileAndItsBlocks)
{
    using enum FindingKind;
    struct LineCase
    {
        FindingKind kind;
        std::int32_t line;
    };
    const LineCase cases[] = {
        {Encoding, 0},
        {SymbolMissing, 0},
        {BlocksMissing, 0},
        {SectionMissing, 0},
        {BlockEmpty, 181},
        {ValueMissing, 181},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(FindingLine({.kind = c.kind, .line = 181, .team = 5}), c.line);
    }
}

TEST(FindingMessage, IsTheTextWithoutItsLine)
{
    // The same text FindingText gives, without its 181行目 prefix.
    EXPECT_EQ(FindingMessage({.kind = FindingKind::BlockEmpty, .line = 181, .team = 5}),
        u"チーム5 のブロックにデータの行がありません");
}

TEST(FormatFindings, JoinsTheLinesAndCountsTheOnesLeftOut)
{
    const Finding utf8 {.kind = FindingKind::Encoding, .encoding = TextEncoding::Utf8};
    const Finding empty {.kind = FindingKind::BlockEmpty, .line = 181, .team = 5};
    const std::u16string emptyText = u"181行目: チーム5 のブロックにデータの行がありません";
    struct ListCase
    {
        const char *name;
        FindingList findings;
        std::u16string text;
    };
    // FindingList holds the findings and the number left out. Texts are joined by a newline, with
    // none at the end. No findings and no count give an empty string, and a count, even alone,
    // adds one line saying how many more there are.
    const ListCase cases[] = {
        {"none", {}, u""},
        {"one", {{empty}, 0}, emptyText},
        {"two", {{utf8, empty}, 0}, u"文字コードを UTF-8 " + kReadAs + u"\n" + emptyText},
        {"some left out", {{empty}, 15}, emptyText + u"\nほかに 15 件あります。"},
        {"only a count", {{}, 10}, u"ほかに 10 件あります。"},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFindings(c.findings), c.text);
    }
}

} // namespace
} // namespace didirade
