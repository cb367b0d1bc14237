#include "core/problem_report.h"

#include "core/team_reader.h"
#include "core/team_rules.h"
#include "text/concat.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace didirade {
namespace {

// Long enough to recognise a value, short enough to keep the line on one row of a message box.
constexpr std::size_t kShownValueLength = 20;

constexpr std::u16string_view kGradeHint = u"（S, A, B, C, D, E, - のいずれか）";

enum class Kind { Required, Grade, Counted };

// One kind of data line: its name as the user reads it, the labels its columns have in the '00
// header, and what each column must hold.
struct Section
{
    std::u16string_view name; ///< 監督, 野手, ...: a record is named this, with its number
    std::u16string_view lineName; ///< 監督の行, 野手の行, ...
    std::span<const std::u16string_view> labels;
    Kind (*kind)(std::size_t);
    std::size_t records;
    /// Values the line itself gives; the rest the reader sets without looking at the line.
    std::size_t readColumns;
    /// Value 0 is the line's first token, so the end of the file and comment lines show there.
    bool startsLine;
    std::u16string_view missingValueHint;
};

constexpr std::array<std::u16string_view, 4> kTeamLineLabels {u"チーム名", u"略称", u"記", u"球場"};
// In the order of the line: SYMBOL stands before BGM.
constexpr std::array<std::u16string_view, 4> kUniformLabels {
    u"UNIFORM（1つめ）", u"UNIFORM（2つめ）", u"SYMBOL", u"BGM"};
constexpr std::array<std::u16string_view, 10> kManagerLabels {
    u"監督", u"タ", u"投", u"選", u"打", u"バ", u"エ", u"盗", u"Ａ", u"抑"};
// The first column stands under the header's ";" and has no label of its own.
constexpr std::array<std::u16string_view, 20> kFielderLabels {u"先頭の欄", u"野手", u"席", u"タ",
    u"C", u"1", u"2", u"3", u"S", u"O", u"肩", u"走", u"眼", u"実", u"ス", u"巧", u"長", u"信",
    u"左", u"指数"};
constexpr std::array<std::u16string_view, 12> kPitcherLabels {
    u"投手", u"投", u"タ", u"球速", u"切", u"制", u"安", u"質", u"術", u"ス", u"回", u"指数"};

Kind requiredKind(std::size_t)
{
    return Kind::Required;
}

Kind uniformKind(std::size_t index)
{
    return index == 2 ? Kind::Counted : Kind::Required;
}

Kind fielderKind(std::size_t index)
{
    return IsFielderGradeColumn(index) ? Kind::Grade : Kind::Required;
}

Kind pitcherKind(std::size_t index)
{
    return IsPitcherGradeColumn(index) ? Kind::Grade : Kind::Required;
}

const Section kTeamLineSection {
    u"チーム名", u"チーム名の行", kTeamLineLabels, requiredKind, 1, 4, true, {}};
const Section kUniformSection {u"UNIFORM", u"UNIFORM の行", kUniformLabels, uniformKind, 1, 4, true,
    u"（UNIFORM 2 つ、SYMBOL、BGM の順に 4 つの値が要ります）"};
const Section kManagerSection {u"監督", u"監督の行", kManagerLabels, requiredKind, 1, 10, true, {}};
const Section kFielderSection {
    u"野手", u"野手の行", kFielderLabels, fielderKind, kFielderCount, 20, true, {}};
const Section kPitcherSection {
    u"投手", u"投手の行", kPitcherLabels, pitcherKind, kPitcherCount, 11, false, {}};

std::u16string number(std::size_t n)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return digits;
}

std::u16string number(std::int32_t n)
{
    return n < 0 ? Concat({u"-", number(static_cast<std::size_t>(-static_cast<std::int64_t>(n)))})
                 : number(static_cast<std::size_t>(n));
}

std::u16string numberList(std::span<const int> numbers)
{
    std::u16string list;
    for (const int n : numbers) {
        if (!list.empty())
            list += u", ";
        list += number(n);
    }
    return list;
}

std::u16string teamName(int n)
{
    return Concat({u"チーム", number(n)});
}

// The line a problem is on, when the reader saw one.
std::u16string where(std::int32_t line)
{
    return line > 0 ? Concat({number(line), u"行目: "}) : std::u16string();
}

// The value as found, in brackets; control characters would end or break the message text.
std::u16string quoted(std::u16string_view value)
{
    const bool cut = value.size() > kShownValueLength;
    if (cut) {
        value = value.substr(0, kShownValueLength);
        if (value.back() >= 0xD800 && value.back() <= 0xDBFF)
            value.remove_suffix(1);
    }
    std::u16string text = u"「";
    for (const char16_t c : value)
        text += c < 0x20 || c == 0x7F ? u'?' : c;
    if (cut)
        text += u'…';
    return text + u"」";
}

bool isNul(std::u16string_view value)
{
    return value == std::u16string_view(u"\0", 1);
}

template<std::size_t N>
std::vector<std::u16string_view> views(const std::array<std::u16string, N> &values)
{
    return {values.begin(), values.end()};
}

bool passes(Kind kind, std::u16string_view value)
{
    switch (kind) {
    case Kind::Required:
        return IsFilled(value);
    case Kind::Grade:
        return IsGrade(value);
    case Kind::Counted:
        return true;
    }
    return true;
}

bool hasProblem(const Section &section, const std::vector<std::u16string_view> &values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!passes(section.kind(i), values[i]))
            return true;
    }
    return false;
}

// Nothing that a data line could have put there: no line was found for the record.
bool isUnread(const Section &section, const std::vector<std::u16string_view> &values)
{
    for (std::size_t i = 0; i < section.readColumns; ++i) {
        if (IsFilled(values[i]) && !(i == 0 && section.startsLine && isNul(values[i])))
            return false;
    }
    return true;
}

class ProblemList
{
public:
    void add(std::u16string line)
    {
        if (m_report.Lines.size() < kProblemLineLimit)
            m_report.Lines.push_back(std::move(line));
        else
            ++m_report.MoreCount;
    }

    ProblemReport take() { return std::move(m_report); }

private:
    ProblemReport m_report;
};

// The problems of one team, section by section.
class TeamProblems
{
public:
    TeamProblems(ProblemList &out, int n, const TeamOrigin &origin)
        : m_out(out)
        , m_team(teamName(n))
    {
        if (origin.SeparatorLine > 0)
            m_blockHint = Concat({u"（", number(origin.SeparatorLine), u"行目からのブロック）"});
    }

    // `records[k]` holds the values of record k + 1, `lines[k]` the line they came from.
    void listSection(const Section &section,
        std::span<const std::vector<std::u16string_view>> records,
        std::span<const std::int32_t> lines)
    {
        std::size_t missing = 0;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const auto &values = records[k];
            if (!hasProblem(section, values))
                continue;
            const std::u16string record = section.records == 1
                ? std::u16string(section.lineName)
                : std::u16string(section.name) + number(k + 1);
            const std::u16string head = Concat({where(lines[k]), m_team, u" ", record});
            if (isUnread(section, values)) {
                // The end of the file taken as data has no line either.
                if (lines[k] == 0)
                    ++missing;
                else
                    m_out.add(
                        Concat({head, u"として読んだ行に値がありません", countHint(section)}));
            } else if (section.startsLine && values[0].starts_with(u';')) {
                m_out.add(
                    Concat({head, u"として読んだ行は見出しか区切りの行です", countHint(section)}));
            } else {
                listValues(section, head, values);
            }
        }
        if (missing == 0)
            return;
        if (missing == section.records)
            m_out.add(Concat({m_team, u": ", section.lineName, u"がありません", m_blockHint}));
        else
            m_out.add(Concat({m_team, u": ", section.lineName, u"が ",
                number(section.records - missing), u" 行しかありません", m_blockHint}));
    }

private:
    void listValues(const Section &section, const std::u16string &head,
        const std::vector<std::u16string_view> &values)
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Kind kind = section.kind(i);
            if (passes(kind, values[i]))
                continue;
            const std::u16string column = Concat({u"の「", section.labels[i], u"」"});
            if (kind == Kind::Grade && IsFilled(values[i]))
                m_out.add(Concat({head, column, u"が", quoted(values[i]), u"です", kGradeHint}));
            else
                m_out.add(Concat({head, column, u"がありません", section.missingValueHint}));
        }
    }

    static std::u16string countHint(const Section &section)
    {
        if (section.records == 1)
            return u"（見出しのすぐ下にデータの行があるか確かめてください）";
        return Concat({u"（", section.lineName, u"が ", number(section.records),
            u" 行あるか確かめてください）"});
    }

    ProblemList &m_out;
    std::u16string m_team;
    std::u16string m_blockHint;
};

std::vector<std::u16string_view> uniformValues(const TeamData &team)
{
    return {team.Uniform[0], team.Uniform[1], team.Symbol, team.Bgm};
}

bool isTeamEmpty(const TeamData &team)
{
    bool empty = true;
    ForEachText(team, [&](const std::u16string &text) { empty = empty && !IsFilled(text); });
    return empty;
}

std::u16string missingBlocksLine(const std::vector<int> &missing)
{
    if (missing.size() == kTeamCount)
        return u"チームのブロックがありません"
               u"（「;」と 68 個の「-」からなる区切りの行が見つかりません）";
    // Blocks seldom go missing by themselves: a section one line short takes the next
    // separator line as its last record, and the following teams move up by one.
    const std::size_t found = kTeamCount - missing.size();
    return Concat({u"チーム", numberList(missing), u": チームのブロックがありません（区切りの行は ",
        number(found), u" 個しか読めませんでした。",
        u"野手や投手の行が足りないと、次の区切りの行がその代わりに読まれます）"});
}

void listTeam(ProblemList &out, int n, const TeamData &team, const TeamOrigin &origin)
{
    TeamProblems problems(out, n, origin);
    const std::vector<std::u16string_view> teamLine {
        team.TeamName, team.ShortName, team.Mark, team.Stadium};
    problems.listSection(kTeamLineSection, std::span(&teamLine, 1), std::span(&origin.TeamLine, 1));
    const auto uniformLine = uniformValues(team);
    problems.listSection(
        kUniformSection, std::span(&uniformLine, 1), std::span(&origin.UniformLine, 1));
    const auto managerLine = views(team.Manager.Values);
    problems.listSection(
        kManagerSection, std::span(&managerLine, 1), std::span(&origin.ManagerLine, 1));

    std::vector<std::vector<std::u16string_view>> fielders;
    for (const auto &fielder : team.Fielders)
        fielders.push_back(views(fielder.Values));
    problems.listSection(kFielderSection, fielders, origin.FielderLines);

    std::vector<std::vector<std::u16string_view>> pitchers;
    for (const auto &pitcher : team.Pitchers)
        pitchers.push_back(views(pitcher.Values));
    problems.listSection(kPitcherSection, pitchers, origin.PitcherLines);
}

} // namespace

ProblemReport ListTeamProblems(const TeamTable &table)
{
    // The reading stopped there, so what the teams lack says nothing about the file.
    if (table.OverlongLine != 0) {
        ProblemList out;
        out.add(Concat({where(table.OverlongLine), u"行が長すぎます（", number(kLineByteLimit),
            u" バイトまで）。チームデータの行ではないため、ここで読むのをやめました"}));
        return out.take();
    }
    std::vector<int> missingBlocks;
    std::vector<int> withoutSymbol;
    bool anySymbol = false;
    for (int n = 1; n <= kTeamCount; ++n) {
        const TeamData &team = table.team(n);
        const TeamOrigin &origin = table.Origins[static_cast<std::size_t>(n - 1)];
        anySymbol = anySymbol || IsFilled(team.Symbol);
        if (isTeamEmpty(team)) {
            if (origin.SeparatorLine == 0)
                missingBlocks.push_back(n);
            continue;
        }
        // A team without its UNIFORM line is reported for that line already.
        if (!IsFilled(team.Symbol) && !isUnread(kUniformSection, uniformValues(team)))
            withoutSymbol.push_back(n);
    }

    ProblemList out;
    // First, as it concerns the whole file and is easily lost below a long list.
    if (!withoutSymbol.empty()) {
        const std::u16string_view hint = u"（UNIFORM の行の 3 つめの値）";
        out.add(anySymbol ? Concat({u"SYMBOL がないチーム: ", numberList(withoutSymbol), hint})
                          : Concat({u"どのチームにも SYMBOL がありません", hint}));
    }
    for (int n = 1; n <= kTeamCount; ++n) {
        const TeamData &team = table.team(n);
        const TeamOrigin &origin = table.Origins[static_cast<std::size_t>(n - 1)];
        if (!isTeamEmpty(team))
            listTeam(out, n, team, origin);
        else if (origin.SeparatorLine > 0)
            out.add(Concat({where(origin.SeparatorLine), teamName(n),
                u" のブロックにデータの行がありません"}));
        else if (n == missingBlocks.front())
            out.add(missingBlocksLine(missingBlocks));
    }
    return out.take();
}

std::u16string FormatProblemReport(const ProblemReport &report)
{
    std::u16string text;
    for (const auto &line : report.Lines) {
        if (!text.empty())
            text += u'\n';
        text += line;
    }
    if (report.MoreCount > 0) {
        if (!text.empty())
            text += u'\n';
        text += Concat({u"ほかに ", number(report.MoreCount), u" 件の問題があります。"});
    }
    return text;
}

} // namespace didirade
