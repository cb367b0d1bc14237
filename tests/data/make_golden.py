# Makes the sample-old.txt golden from examples/sample-00.txt; the build never runs this script.
"""A second, deliberately small converter, so the goldens do not come from the program they test.

It reads a well-formed '00 team file and writes the older layout with no options to sample-old.txt.
Then it applies the two UNIFORM rules as each option combination asks and prints, instead of a
near-copy of that file, the lines that come out different: line number and code page 932 bytes
written as a C++ literal, as the table in tests/support/sample_golden.cpp holds them. It handles
only what the sample needs and stops with an error on anything else rather than guess. Run it from
anywhere (python3 tests/data/make_golden.py), review the file and the lines by hand, commit the
file and copy the lines into the table.
"""

import pathlib
import string

ROOT = pathlib.Path(__file__).resolve().parents[2]
SAMPLE = ROOT / "examples" / "sample-00.txt"
DATA = ROOT / "tests" / "data"

CODEC = "cp932"
BLANKS = " \t\u3000"
TEAM_COUNT = 12
FIELDER_COUNT = 16
PITCHER_COUNT = 12
GRADES = {"S", "A", "B", "C", "D", "E", "-"}

SEPARATOR = ";" + "-" * 68

# Headers of the '00 file, as they stand after trimming blanks at both ends.
TEAM_00 = "; チーム名" + " " * 18 + "略称" + " " * 9 + "記" + " " * 4 + "球場"
UNIFORM_00 = "; UNIFORM" + " " * 19 + "SYMBOL" + " " * 7 + "BGM"
MANAGER = "; 監督" + " " * 13 + " ".join("タ 投 選 打 バ エ 盗 Ａ 抑".split())
FIELDERS_00 = "; 野手" + " " * 13 + " ".join(
    "席 タ C 1 2 3 S O 肩 走 眼 実 ス 巧 長 信 左 指数".split())
FIELDERS_OLD = "; 野手" + " " * 13 + " ".join(
    "席 タ C 1 2 3 S O 肩 足 眼 実 ス 巧 長 信 対 指数".split())
PITCHERS_00 = "; 投手" + " " * 13 + " ".join("投 タ 球速 切 制 安 質 術 ス".split()) + "  回 指数"
PITCHERS_OLD = "; 投手" + " " * 13 + " ".join("投 タ 球速 切 制 安 球 技 ス".split()) + "  回 指数"

# Headers printed in the older layout.
TEAM_OLD = "; チーム名" + " " * 18 + "略称" + " " * 9 + "記" + " " * 4 + "UNIFORM" + " " * 4 + "BGM"
STADIUM_OLD = "; 球場"

# Byte length and label columns of each printed header; checked below so a typo cannot slip in.
HEADER_SHAPES = [
    (TEAM_OLD, 61, [2, 28, 41, 47, 58]),
    (STADIUM_OLD, 6, [2]),
    (MANAGER, 45, [2, 19, 22, 25, 28, 31, 34, 37, 40, 43]),
    (FIELDERS_OLD, 68,
     [2, 19, 22, 25, 27, 29, 31, 33, 35, 37, 40, 43, 46, 49, 52, 55, 58, 61, 64]),
    (PITCHERS_OLD, 56, [2, 19, 22, 25, 30, 33, 36, 39, 42, 45, 49, 52]),
]


class NotWellFormed(Exception):
    pass


def byte_len(text):
    return len(text.encode(CODEC))


def trim_blank(text):
    return text.strip(BLANKS)


def tokens(text):
    """Runs of non-blank characters; only space, tab and U+3000 separate them."""
    result, current = [], ""
    for ch in text:
        if ch in BLANKS:
            if current:
                result.append(current)
            current = ""
        else:
            current += ch
    if current:
        result.append(current)
    return result


def label_columns(line):
    data = line.encode(CODEC)
    return [i for i in range(1, len(data)) if data[i] != 0x20 and data[i - 1] == 0x20]


def check_headers():
    for text, size, columns in HEADER_SHAPES:
        if byte_len(text) != size or label_columns(text) != columns:
            raise AssertionError(f"header {text!r}: {byte_len(text)} bytes, "
                                 f"labels at {label_columns(text)}")


def split_lines(data):
    """CR LF, lone CR and lone LF end a line; a file must end with one of them."""
    lines, start, i = [], 0, 0
    while i < len(data):
        b = data[i]
        if b in (0x0D, 0x0A):
            lines.append(data[start:i])
            if b == 0x0D and i + 1 < len(data) and data[i + 1] == 0x0A:
                i += 1
            start = i + 1
        i += 1
    if start != len(data):
        raise NotWellFormed("bytes after the last line ending")
    return lines


def decode_line(raw, number):
    if b"\x00" in raw:
        raise NotWellFormed(f"line {number}: NUL byte")
    try:
        text = raw.decode(CODEC)
    except UnicodeDecodeError as error:
        raise NotWellFormed(f"line {number}: not code page 932: {error}") from None
    # Only bytes that stand for real characters: no single 80, A0 or FD to FF, which this codec
    # would quietly map to private characters.
    if any(ch == "\x80" or "\uf8f0" <= ch <= "\uf8f3" for ch in text):
        raise NotWellFormed(f"line {number}: a byte code page 932 does not define")
    if text.encode(CODEC) != raw:
        raise NotWellFormed(f"line {number}: does not survive a round trip")
    return text


def new_team():
    return {
        "TeamName": None, "ShortName": None, "Mark": None, "Uniform": None, "Bgm": None,
        "Symbol": None, "Stadium": None, "Manager": None, "Fielders": None, "Pitchers": None,
    }


HEADERS = [TEAM_00, UNIFORM_00, MANAGER, FIELDERS_00, FIELDERS_OLD, PITCHERS_00, PITCHERS_OLD]


def read_team_file(path):
    lines = [decode_line(raw, n + 1) for n, raw in enumerate(split_lines(path.read_bytes()))]
    teams = []
    pos = 0

    def data_lines(count, header_line):
        """The next `count` non-blank lines; blank lines between them are skipped."""
        nonlocal pos
        taken, skipped = [], 0
        while len(taken) < count:
            if pos >= len(lines):
                raise NotWellFormed(f"section of line {header_line} runs past the end of file")
            line = lines[pos]
            pos += 1
            if not trim_blank(line):
                # The program gives up on a section after about a hundred lines; stay well clear.
                skipped += 1
                if skipped > 50:
                    raise NotWellFormed(f"too many blank lines in section of line {header_line}")
                continue
            if line == SEPARATOR or trim_blank(line) in HEADERS:
                raise NotWellFormed(f"line {pos}: header where section of line {header_line} "
                                    "expects data")
            taken.append(line)
        return taken

    def fields(line, count):
        found = tokens(line)
        if len(found) != count:
            raise NotWellFormed(f"{line!r}: {len(found)} tokens, expected {count}")
        return found

    def store(team, key, value, header_line):
        if team[key] is not None:
            raise NotWellFormed(f"line {header_line}: second section for {key}")
        team[key] = value

    while pos < len(lines):
        line = lines[pos]
        pos += 1
        if line == SEPARATOR:
            if len(teams) == TEAM_COUNT:
                raise NotWellFormed(f"line {pos}: a thirteenth team block")
            teams.append(new_team())
            continue
        if not teams or not trim_blank(line):
            continue  # comments before the first block, blank lines anywhere
        team, header, at = teams[-1], trim_blank(line), pos
        if header == TEAM_00:
            name, short, mark, stadium = fields(data_lines(1, at)[0], 4)
            store(team, "TeamName", name, at)
            team.update(ShortName=short, Mark=mark, Stadium=stadium)
        elif header == UNIFORM_00:
            uniform1, uniform2, symbol, bgm = fields(data_lines(1, at)[0], 4)
            store(team, "Uniform", [uniform1, uniform2], at)
            team.update(Symbol=symbol, Bgm=bgm)
        elif header == MANAGER:
            store(team, "Manager", fields(data_lines(1, at)[0], 10), at)
        elif header in (FIELDERS_00, FIELDERS_OLD):
            fielders = []
            for data in data_lines(FIELDER_COUNT, at):
                values = fields(data, 20)
                # The 信 and 左 columns are two bytes wide in the older layout.
                for i in (17, 18):
                    if byte_len(values[i]) == 1:
                        values[i] = " " + values[i]
                fielders.append(values)
            store(team, "Fielders", fielders, at)
        elif header in (PITCHERS_00, PITCHERS_OLD):
            # The entry under ";" is dropped and the index is always 200 in the older edition.
            pitchers = [fields(data, 13)[1:12] + ["200"] for data in data_lines(PITCHER_COUNT, at)]
            store(team, "Pitchers", pitchers, at)
        else:
            raise NotWellFormed(f"line {pos}: neither a header nor data: {line!r}")

    if len(teams) != TEAM_COUNT:
        raise NotWellFormed(f"{len(teams)} team blocks, expected {TEAM_COUNT}")
    for n, team in enumerate(teams, 1):
        missing = [key for key, value in team.items() if value is None]
        if missing:
            raise NotWellFormed(f"team {n} lacks {missing}")
    check_table(teams)
    return teams


def check_table(teams):
    """The program refuses a table that fails these tests, so there would be nothing to compare."""
    def filled(text):
        return trim_blank(text) != ""

    for n, t in enumerate(teams, 1):
        texts = [t["TeamName"], t["ShortName"], t["Mark"], *t["Uniform"], t["Bgm"], t["Stadium"],
                 t["Symbol"], *t["Manager"]]  # every team needs a SYMBOL, though none is printed
        grades = []
        for f in t["Fielders"]:
            texts += f[0:4] + f[17:20]
            grades += f[4:17]
        for p in t["Pitchers"]:
            texts += p[0:4] + p[10:12]
            grades += p[4:10]
        if not all(filled(x) for x in texts) or not all(g in GRADES for g in grades):
            raise NotWellFormed(f"team {n} would not pass the program's check")


def convert_uniform(teams):
    for t in teams:
        first, second = t["Uniform"]
        if len(first) >= 2 and first.endswith("_h"):
            first = first[:-2] + "1"
        if len(second) >= 2 and second.endswith("_v"):
            second = second[:-2] + "2"
        t["Uniform"] = [first, second]


def cut_uniform(teams):
    for t in teams:
        t["Uniform"] = [entry[:3] for entry in t["Uniform"]]  # characters, not bytes


# A field wider than its column gets no padding at all and is written whole. The sample has such
# fields only in the UNIFORM columns (five-character first entries in a four-byte column).
overflows = []


def pad(text, width):
    missing = width - byte_len(text)
    if missing < 0:
        overflows.append((text, width))
    return text + " " * max(missing, 0)


def old_block(t):
    m, lines = t["Manager"], [SEPARATOR, TEAM_OLD]
    lines.append("  " + pad(t["TeamName"], 26) + pad(t["ShortName"], 13) + pad(t["Mark"], 6)
                 + pad(t["Uniform"][0], 4) + pad(t["Uniform"][1], 7) + t["Bgm"])
    lines += ["", STADIUM_OLD, "  " + t["Stadium"], "", MANAGER]
    lines.append("  " + pad(m[0], 17) + "".join(pad(v, 3) for v in m[1:9]) + m[9])
    lines += ["", FIELDERS_OLD]
    for f in t["Fielders"]:
        # Spaces after each field, from 席 to 対; the name alone is padded.
        gaps = [2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2]
        lines.append(f[0] + " " + pad(f[1], 17)
                     + "".join(v + " " * g for v, g in zip(f[2:19], gaps)) + f[19])
    lines += ["", PITCHERS_OLD]
    for p in t["Pitchers"]:
        lines.append("P " + pad(p[0], 17) + pad(p[1], 3) + pad(p[2], 4) + pad(p[3], 5)
                     + "".join(v + "  " for v in p[4:11]) + p[11])
    lines.append("")
    if len(lines) != 42:
        raise AssertionError(f"{len(lines)} lines in a block")
    return lines


def old_lines(teams):
    return [line for t in teams for line in old_block(t)]


def old_file(lines):
    return b"".join(line.encode(CODEC) + b"\r\n" for line in lines)


def cpp_literal(line):
    """Printable ASCII as itself, every byte of any other character as an escape."""
    text, escaped = "", False
    for ch in line:
        if " " <= ch <= "~" and ch not in '"\\':
            # A hex digit right after an escape would be read as part of it.
            text += ('" "' if escaped and ch in string.hexdigits else "") + ch
            escaped = False
        else:
            text += "".join(f"\\x{b:02x}" for b in ch.encode(CODEC))
            escaped = True
    return f'"{text}"'


def table_entry(number, line):
    # Two literals, split after the team name's column, so that an entry fits the test's lines.
    split = len(line.encode(CODEC)[:28].decode(CODEC))
    return f"{{{number},\n    {cpp_literal(line[:split])}\n    {cpp_literal(line[split:])}}},"


def lines_with(convert, cut):
    teams = read_team_file(SAMPLE)
    if convert:
        convert_uniform(teams)
    if cut:
        cut_uniform(teams)
    overflows.clear()
    lines = old_lines(teams)
    print("fields wider than their column: "
          + (", ".join(f"{text!r} in {width}" for text, width in overflows) or "none"))
    return lines


def main():
    check_headers()
    print("sample-old.txt: ", end="")
    plain = lines_with(False, False)
    (DATA / "sample-old.txt").write_bytes(old_file(plain))

    changed = {}
    for name, options in [("convertedUniform", (True, False)), ("cutUniform", (False, True)),
                          ("both rules", (True, True))]:
        print(f"{name}: ", end="")
        lines = lines_with(*options)
        if len(lines) != len(plain):
            raise AssertionError(f"{name}: {len(lines)} lines, {len(plain)} with no options")
        changed[name] = [(n, line) for n, (line, was) in enumerate(zip(lines, plain), 1)
                         if line != was]
    # The test gives the cut's lines to both options together; say so if that ever stops holding.
    if changed.pop("both rules") != changed["cutUniform"]:
        raise AssertionError("with both rules the lines differ from those of the cut alone")
    for name, lines in changed.items():
        print(f"\nconst ChangedLine {name}[] = {{")
        for number, line in lines:
            print(table_entry(number, line))
        print("};")


if __name__ == "__main__":
    main()
