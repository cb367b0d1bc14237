#!/usr/bin/env python3
"""Writes examples/sample-00.txt, the complete sample '00 team file.

Every team, player and stadium is made up here. The file is code page 932 with CR LF line ends;
run this again after changing it (python3 tests/data/make_fixtures.py) and commit what it writes.
The build never runs it. Broken files are made in the tests themselves, from the team text
builder (tests/support/team_text_builder.h), so that each shows the very lines it breaks.
"""

import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parents[2]
SAMPLE = ROOT / "examples" / "sample-00.txt"

SEPARATOR = ";" + "-" * 68
TEAM_HEADER = "; チーム名" + " " * 18 + "略称" + " " * 9 + "記" + " " * 4 + "球場"
UNIFORM_HEADER = "; UNIFORM" + " " * 19 + "SYMBOL" + " " * 7 + "BGM"
MANAGER_HEADER = "; 監督" + " " * 13 + "タ 投 選 打 バ エ 盗 Ａ 抑"
FIELDER_HEADER = "; 野手" + " " * 13 + "席 タ C 1 2 3 S O 肩 走 眼 実 ス 巧 長 信 左 指数"
PITCHER_HEADER = "; 投手" + " " * 13 + "投 タ 球速 切 制 安 質 術 ス  回 指数"

# Byte columns of the header labels; each value starts under its label.
TEAM_COLUMNS = [2, 28, 41, 47]
UNIFORM_COLUMNS = [2, 15, 28, 41]
MANAGER_COLUMNS = [2, 19, 22, 25, 28, 31, 34, 37, 40, 43]
FIELDER_COLUMNS = [0, 2, 19, 22, 25, 27, 29, 31, 33, 35, 37, 40, 43, 46, 49, 52, 55, 58, 61, 64]
PITCHER_COLUMNS = [0, 2, 19, 22, 25, 30, 33, 36, 39, 42, 45, 49, 52]

TEAMS = [
    # name, short name, mark, stadium, uniform 1, uniform 2, symbol, bgm
    ("霧ヶ丘ランタンズ", "ランタン", "霧", "霧ヶ丘球場", "lnt_h", "lnt_v", "lantern", "bgm01"),
    ("白砂ヘロンズ", "ヘロンズ", "砂", "白砂浜スタジアム", "HRN", "HRNV", "heron", "bgm02"),
    ("朝凪ケトルズ", "ケトルズ", "凪", "朝凪記念球場", "ktl_h", "ktlv", "kettle", "bgm03"),
    ("鉄ノ森アンビルズ", "アンビル", "鉄", "鉄ノ森ドーム", "ANVL", "ANVLAW", "anvil", "bgm04"),
    ("北湊ビーコンズ", "ビーコン", "湊", "北湊市民球場", "bcn", "bcn_v", "beacon", "bgm05"),
    ("柚木ジンジャーズ", "ジンジャ", "柚", "柚木の杜球場", "GNG", "GNGV", "ginger", "bgm06"),
    ("若潮ミストラルズ", "ミストラ", "潮", "若潮海浜球場", "mst_h", "mst_v", "mistral", "bgm07"),
    ("緑川原クローバーズ", "クローバ", "緑", "緑川原運動公園", "clvr", "clvr2", "clover", "bgm08"),
    ("星見台カペラーズ", "カペラ", "星", "星見台スタジアム", "CPL", "CPLV", "capella", "bgm09"),
    ("月舘ペッパーズ", "ペッパー", "月", "月舘グラウンド", "ppr_h", "pprv", "pepper", "bgm10"),
    ("雲雀野フィンチズ", "フィンチ", "雀", "雲雀野球場", "FNCH", "FNCH_v", "finch", "bgm11"),
    ("石狩浦トゥーカンズ", "ﾄｩｰｶﾝ", "浦", "石狩浦フィールド", "tcn", "tcnv", "toucan", "bgm12"),
]

SURNAMES = (
    "森川 高梨 宮坂 小野寺 桐生 相葉 水沢 栗林 芦田 早瀬 野々村 沢渡 柏原 鳴海 白石 真壁 "
    "藤堂 椎名 浅倉 久我 宇佐見 矢吹 榊原 三好 倉持 天野 神崎 日向 如月 乙部 大和田 "
    "鷹野 湯川 霧島 荻原 葛西 南雲 御影 千早 秋津 仙石 羽生田 鞍馬 一ノ瀬 能登 若狭 "
    "星野 川端 梶原 巽 東条 都築 穂積 鈴鹿 八雲 奈良岡 深町 朝比奈"
).split()
GIVEN = (
    "悠斗 蒼 湊 陽翔 大地 颯 蓮 樹 航 匠 智也 拓海 健吾 慎二 尚人 誠 篤 忠司 伸吾 竜也 "
    "圭 一輝 和真 恭平 浩平 隼 俊介 晃 亮介 直樹 雅人 優一 貴之 修 勇気 瑛太 海斗 "
    "哲平 敦 聡 渉 陸 周平 柊 奏太 楓 純 友和 昌弘 大悟"
).split()
# Made-up names in the style of players from abroad, some in half-width katakana.
FOREIGN = [
    "ブラムウェル", "ザンブロッタ", "ﾓﾝﾃｨｴﾙ", "オルドフェン", "ﾊﾞﾙﾄｩｰｽ", "グリムショー",
    "ﾏﾙｺﾋﾞｯﾂ", "ヴァレンダー", "ﾃﾞﾙｶﾞｰﾄﾞ", "クロウリッチ", "ﾌｪﾙﾅﾝﾃ", "ストラディン",
]

GRADES = "SABCDE"
GRADE_WEIGHTS = {"S": 1, "A": 3, "B": 5, "C": 6, "D": 4, "E": 2}
MANAGER_TYPES = ["攻", "守", "普", "速"]
BATTING_SIDES = ["右", "右", "右", "左", "左", "両"]
FIELDER_TYPES = ["普", "長", "巧", "速", "守"]
# Fielder positions in the order of the C 1 2 3 S O columns.
POSITIONS = "C123SO"


def width(text):
    return len(text.encode("cp932"))


def place(columns, values):
    """A data line with each value starting at its byte column, as a careful hand would align it."""
    line = ""
    for column, value in zip(columns, values):
        used = width(line)
        assert used < column or not line, (line, value)
        line += " " * (column - used) + value
    return line


def grade(rng, low, high):
    """A grade letter from S (0) to E (5) between low and high, the middle ones more often."""
    letters = GRADES[low: high + 1]
    return rng.choices(letters, weights=[GRADE_WEIGHTS[g] for g in letters])[0]


class Names:
    def __init__(self, rng):
        self.rng = rng
        self.used = set()
        self.foreign = list(FOREIGN)

    def japanese(self):
        while True:
            name = self.rng.choice(SURNAMES) + self.rng.choice(GIVEN)
            if name not in self.used and width(name) <= 16:
                self.used.add(name)
                return name

    def abroad(self):
        return self.foreign.pop(0)


def fielder_line(rng, names, order, position, foreign):
    name = names.abroad() if foreign else names.japanese()
    aptitude = ["-"] * 6
    aptitude[POSITIONS.index(position)] = grade(rng, 0, 2)
    other = rng.randrange(6)
    if aptitude[other] == "-" and rng.random() < 0.4:
        aptitude[other] = grade(rng, 2, 5)
    skills = [grade(rng, 0 if order else 1, 5) for _ in range(7)]
    trust = str(rng.randint(1, 12))
    against_left = rng.choice(["+1", "+2", "0", "-1", "-2", "A", "B", "C", "ｱ"])
    index = str(rng.randint(90, 240))
    entry = str(order) if order else "B"
    return place(FIELDER_COLUMNS, [entry, name, rng.choice(BATTING_SIDES),
                                   rng.choice(FIELDER_TYPES), *aptitude, *skills, trust,
                                   against_left, index])


def pitcher_line(rng, names, role, numbered, foreign):
    name = names.abroad() if foreign else names.japanese()
    entry = {"先": "1", "中": "2", "抑": "3"}[role] if numbered else "P"
    innings = {"先": rng.choice(["9", "8", "7"]), "中": rng.choice(["3", "2"]), "抑": "1"}[role]
    values = [entry, name, rng.choice(["右", "右", "左"]), role, str(rng.randint(134, 156))]
    values += [grade(rng, 0, 5) for _ in range(6)]
    values += [innings, str(rng.randint(150, 240))]
    return place(PITCHER_COLUMNS, values)


def team_block(number, team, rng, names):
    name, short, mark, stadium, uniform1, uniform2, symbol, bgm = team
    manager = [names.japanese(), rng.choice(MANAGER_TYPES)]
    manager += [str(rng.randint(1, 5)) for _ in range(8)]
    lines = [
        SEPARATOR,
        TEAM_HEADER,
        place(TEAM_COLUMNS, [name, short, mark, stadium]),
        "",
        UNIFORM_HEADER,
        place(UNIFORM_COLUMNS, [uniform1, uniform2, symbol, bgm]),
        "",
        MANAGER_HEADER,
        place(MANAGER_COLUMNS, manager),
        "",
        FIELDER_HEADER,
    ]
    starters = ["O", "S", "O", "1", "3", "O", "2", "C", "3"]
    bench = ["C", "2", "S", "3", "O", "O", "1"]
    foreign_fielders = {4} if number % 2 else set()
    for order, position in enumerate(starters, start=1):
        lines.append(fielder_line(rng, names, order, position, order in foreign_fielders))
    for position in bench:
        lines.append(fielder_line(rng, names, 0, position, False))
    lines += ["", PITCHER_HEADER]
    roles = ["先"] * 6 + ["中"] * 5 + ["抑"]
    for m, role in enumerate(roles, start=1):
        lines.append(pitcher_line(rng, names, role, number in (3, 8), m == 2 and number % 4 == 1))
    lines.append("")
    return lines


def league():
    """The twelve blocks, each a list of lines without their endings."""
    rng = random.Random(2000)
    names = Names(rng)
    return [team_block(n, team, rng, names) for n, team in enumerate(TEAMS, start=1)]


PREAMBLE = [
    "; 霧ヶ丘リーグ 十二球団 チームデータ",
    "; 数値は手で調整済み。区切りの行と見出しの行は消さないこと。",
]


def render(blocks, preamble=PREAMBLE):
    lines = preamble + [line for block in blocks for line in block]
    return "".join(line + "\r\n" for line in lines).encode("cp932")


def find(block, header):
    return block.index(header)


def check(blocks):
    """What the reader needs of a valid file, tested without it."""
    assert len(blocks) == 12
    for block in blocks:
        assert block[0] == SEPARATOR
        counts = {TEAM_HEADER: (1, 4), UNIFORM_HEADER: (1, 4), MANAGER_HEADER: (1, 10),
                  FIELDER_HEADER: (16, 20), PITCHER_HEADER: (12, 13)}
        for header, (rows, tokens) in counts.items():
            start = find(block, header) + 1
            data = block[start: start + rows]
            assert all(len(line.split()) == tokens for line in data), (header, data)
        for line in block[find(block, FIELDER_HEADER) + 1:][:16]:
            values = line.split()
            assert all(v in "SABCDE-" and len(v) == 1 for v in values[4:17]), line
            assert width(values[0]) == 1 and 1 <= width(values[17]) <= 2
            assert 1 <= width(values[18]) <= 2
        for line in block[find(block, PITCHER_HEADER) + 1:][:12]:
            assert all(v in "SABCDE" and len(v) == 1 for v in line.split()[5:11]), line


def main():
    blocks = league()
    check(blocks)
    SAMPLE.parent.mkdir(parents=True, exist_ok=True)
    SAMPLE.write_bytes(render(blocks))


if __name__ == "__main__":
    main()
