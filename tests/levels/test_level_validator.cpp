/*
 * Tests the level validator in two ways: on small XML documents built in memory, and on the game's
 * own level file. A Doc becomes text, LevelFile parses it, validateDocument returns a list of
 * problems, and has() looks in that list for a level, a severity and a piece of the message. The
 * fixtures start from one clean level and one plain board, so a case changes just what it is
 * about. The last two tests read the packaged file from the source tree: it must give no problem
 * at all, and its levels together must use the listed panels, specials, colour counts, board sizes
 * and goals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "levels/LevelFile.h"
#include "levels/LevelValidator.h"

namespace {

using Sev = ProblemSeverity;

// The cases cut exact pieces out of this text, such as score="1000" or moves="20" with its leading
// space, so a change here must be repeated in them. The score is its one goal: timebase, treasures
// and collecttarget are empty.
const char* kGoodLevel =
    R"(activeObj="4" bid="b1" score="1000" moves="20" timebase="" treasures="" collecttarget="")";

// Empty strength or specials are filled to the length of panels, with 1s and 0s. For colours, "-"
// leaves the pieceColor attribute out, while an empty string would write it empty.
std::string row(const std::string& panels, const std::string& strength = "", const std::string& specials = "",
                const std::string& colours = "-") {
    std::string s = "<r panels=\"" + panels + "\" pStrength=\"" +
                    (strength.empty() ? std::string(panels.size(), '1') : strength) + "\" piecpowerary=\"" +
                    (specials.empty() ? std::string(panels.size(), '0') : specials) + "\"";
    if (colours != "-") s += " pieceColor=\"" + colours + "\"";
    return s + "/>";
}

// Anything but "-" in colours just switches the attribute on: plainBoard(5, 5, "0") writes
// pieceColor="00000" in each of the five rows.
std::string plainBoard(int w, int h, const std::string& colours = "-") {
    std::string rows;
    for (int y = 0; y < h; ++y)
        rows += row(std::string(w, '0'), "", "", colours == "-" ? "-" : std::string(w, '0'));
    return rows;
}

// A document of `count` levels: every level is the good one unless `levels` says
// otherwise; boards default to one plain 5 x 5 board b1.
struct Doc {
    int count = 1;
    // Attribute text by level number; "-" leaves that level out of the document while count still
    // includes it.
    std::map<int, std::string> levels;
    std::map<std::string, std::string> boards{{"b1", plainBoard(5, 5)}};
    // Raw XML put before the closing tag, for elements that count and the maps would not write,
    // such as a level past the count.
    std::string extra;
    std::string text() const {
        std::string s = "<choco><totallevels count=\"" + std::to_string(count) + "\"/>";
        for (int n = 1; n <= count; ++n) {
            auto it = levels.find(n);
            if (it != levels.end() && it->second == "-") continue;  // left out
            s += "<lv" + std::to_string(n) + " " + (it == levels.end() ? kGoodLevel : it->second) + "/>";
        }
        for (const auto& [id, rows] : boards) s += "<" + id + ">" + rows + "</" + id + ">";
        return s + extra + "</choco>";
    }
};

// Only the validator's findings are wanted, so a fixture has to be well-formed XML; a parse error
// fails the test with the parser's own message.
std::vector<LevelProblem> check(const Doc& d) {
    LevelFile f;
    std::string error;
    EXPECT_TRUE(f.parseText(d.text(), &error)) << error;
    return LevelValidator::validateDocument(f);
}

std::string dump(const std::vector<LevelProblem>& ps) {
    std::string s;
    for (const auto& p : ps) s += "  " + LevelValidator::describe(p) + "\n";
    return s;
}

// Level, severity and text must all match in the same problem. Other problems in the list are
// ignored, so a case may set off more than one rule.
bool has(const std::vector<LevelProblem>& ps, int level, Sev sev, const std::string& fragment) {
    return std::any_of(ps.begin(), ps.end(), [&](const LevelProblem& p) {
        return p.level == level && p.severity == sev && p.text.find(fragment) != std::string::npos;
    });
}

// Changes the first occurrence only, so level("b1", "b9") alters the bid. Replacing the last
// attribute with itself plus showhelp="1" is how a case adds an attribute. The piece must occur in
// the good level.
std::string level(const std::string& replaceFrom, const std::string& replaceTo) {
    std::string s = kGoodLevel;
    size_t at = s.find(replaceFrom);
    EXPECT_NE(at, std::string::npos) << replaceFrom;
    return s.replace(at, replaceFrom.size(), replaceTo);
}

// The baseline for the table below: as the untouched fixture gives no problem, what a case finds
// comes from its own change.
TEST(LevelValidator, TheGoodFixtureIsClean) {
    Doc d;
    auto ps = check(d);
    EXPECT_TRUE(ps.empty()) << dump(ps);
}

TEST(LevelValidator, ProblemTable) {
    struct Case {
        const char* what;
        Doc doc;
        int level;
        Sev sev;
        const char* fragment;
    };
    // Raises the count to n, and text() fills the lower numbers with the good level: with(7, ...)
    // gives seven levels of which only the last is changed.
    auto with = [](int n, std::string lv) {
        Doc d;
        d.count = std::max(d.count, n);
        d.levels[n] = std::move(lv);
        return d;
    };
    auto board = [](std::string rows, std::string lv = kGoodLevel) {
        Doc d;
        d.boards["b1"] = std::move(rows);
        d.levels[1] = std::move(lv);
        return d;
    };
    std::string five = std::string(5, '0');
    // Writes lv1 and lv3 under a count of 3, so the gap is in the middle and not at the end.
    Doc counted;
    counted.count = 3;
    counted.levels[2] = "-";
    // The count stays 1, so this lv2 lies beyond it.
    Doc after;
    after.extra = std::string("<lv2 ") + kGoodLevel + "/>";
    Doc big;
    big.boards["b1"] = plainBoard(13, 13);
    // 4 x 4 gives 16 cells, below the 18 named in the expected message; the default 5 x 5 has 25.
    Doc small;
    small.boards["b1"] = plainBoard(4, 4);
    Doc shared;  // one broken board named by two levels is reported once
    shared.count = 2;
    // Four rows of five digits, then one of four. Both levels keep bid b1 from the good level.
    shared.boards["b1"] = plainBoard(5, 4) + row("0000");

    // Some neighbouring cases differ only in severity or cause. Score "1000X" leaves the level
    // without a goal (Error), but "lots" is Unreadable and an empty score only a Warning. A
    // tutorial flag on level 7 lacks steps, while on level 9 it lacks colours. On a 5 x 5 board
    // columns run from 0 to 4, so tutorial cell (5,4) is outside.
    Case cases[] = {
        {"missing attribute", with(1, level(R"( moves="20")", "")), 1, Sev::Unreadable, "moves is missing"},
        {"level counted but missing", counted, 2, Sev::Unreadable, "lv2 is missing"},
        {"letter among digits", board(row("0a000") + plainBoard(5, 4)), 1, Sev::Unreadable, "not a digit"},
        {"row of another length", board(plainBoard(5, 4) + row("0000")), 1, Sev::Unreadable, "has 4 digits"},
        {"strength too short", board(row(five, "111") + plainBoard(5, 4)), 1, Sev::Unreadable,
         "pStrength has 3"},
        {"panel digit 9", board(row("00900") + plainBoard(5, 4)), 1, Sev::Unreadable, "panel digit 9"},
        {"special digit 7", board(row(five, "", "00700") + plainBoard(5, 4)), 1, Sev::Unreadable,
         "special digit 7"},
        {"preset treasure", board(row(five, "", "00600") + plainBoard(5, 4)), 1, Sev::Error, "treasure"},
        {"board without rows", board(""), 1, Sev::Unreadable, "no rows"},
        {"board missing", with(1, level("b1", "b9")), 1, Sev::Unreadable, "\"b9\" is missing"},
        {"bid names a level", with(1, level("b1", "lv1")), 1, Sev::Unreadable, "names a level element"},
        {"colour count not a number", with(1, level(R"(activeObj="4")", R"(activeObj="four")")), 1,
         Sev::Unreadable, "not a whole number"},
        {"colour count clamped", with(1, level(R"(activeObj="4")", R"(activeObj="2")")), 1, Sev::Warning,
         "played as 3"},
        {"eight colours", with(1, level(R"(activeObj="4")", R"(activeObj="8")")), 1, Sev::Warning,
         "more than 7"},
        {"no goal", with(1, level(R"(score="1000")", R"(score="1000X")")), 1, Sev::Error, "no goal"},
        {"empty score", with(1, level(R"(score="1000")", R"(score="")")), 1, Sev::Warning, "no scale"},
        {"score not a number", with(1, level(R"(score="1000")", R"(score="lots")")), 1, Sev::Unreadable,
         "score"},
        {"zero moves", with(1, level(R"(moves="20")", R"(moves="0")")), 1, Sev::Error, "at least one move"},
        {"negative time", with(1, level(R"(timebase="")", R"(timebase="-5")")), 1, Sev::Unreadable,
         "negative"},
        {"timed with moves", with(1, level(R"(timebase="")", R"(timebase="60")")), 1, Sev::Warning,
         "move limit is not used"},
        {"treasures without separator", with(1, level(R"(treasures="")", R"(treasures="12345")")), 1,
         Sev::Unreadable, "count_onStage"},
        {"treasures short", with(1, level(R"(treasures="")", R"(treasures="3")")), 1, Sev::Warning,
         "ignored"},
        {"treasures never appear", with(1, level(R"(treasures="")", R"(treasures="3_0")")), 1, Sev::Error,
         "never appear"},
        {"collect part not a number", with(1, level(R"(collecttarget="")", R"(collecttarget="5_x")")), 1,
         Sev::Unreadable, "collecttarget"},
        {"more targets than colours", with(1, level(R"(collecttarget="")", R"(collecttarget="5_5_5_5_5")")),
         1, Sev::Warning, "5 targets for 4 colours"},
        {"tutorial flag without steps",
         with(7, level(R"(collecttarget="")", R"(collecttarget="" showhelp="1")")), 7, Sev::Warning,
         "without tutorial steps"},
        {"tutorial flag not 0 or 1",
         with(1, level(R"(collecttarget="")", R"(collecttarget="" showhelp="2")")), 1, Sev::Warning,
         "0 or 1"},
        {"tutorial without colours",
         with(9, level(R"(collecttarget="")", R"(collecttarget="" showhelp="1")")), 9, Sev::Unreadable,
         "no pieceColor"},
        {"tutorial cells off the board",
         board(plainBoard(5, 5, "0"), level(R"(collecttarget="")", R"(collecttarget="" showhelp="1")")), 1,
         Sev::Error, "tutorial cell (5,4) is outside"},
        {"tutorial colour out of range",
         board(row(five, "", "", "00400") + plainBoard(5, 4, "0"),
               level(R"(collecttarget="")", R"(collecttarget="" showhelp="1")")),
         1, Sev::Warning, "preset colour 4"},
        {"top row hole", board(row("01000") + plainBoard(5, 4)), 1, Sev::Warning, "top row has a hole"},
        {"no room for boosters", board(plainBoard(5, 3) + row("00044", "11111") + row("44444", "11111")), 1,
         Sev::Warning, "boosters"},
        {"treasures blocked",
         board(plainBoard(5, 4) + row("00100"), level(R"(treasures="")", R"(treasures="2_1")")), 1,
         Sev::Warning, "bottom row"},
        {"board too large", big, 1, Sev::Error, "larger than 12"},
        {"board too small", small, 1, Sev::Error, "more than 18"},
        {"levels after the count", after, 2, Sev::Warning, "never shown"},
        {"strength on a plain cell", board(row(five, "11211") + plainBoard(5, 4)), 1, Sev::Warning,
         "strength"},
        {"blocker strength 0", board(row("00200", "11011") + plainBoard(5, 4)), 1, Sev::Warning, "1 to 3"},
        {"shared broken board", shared, 1, Sev::Unreadable, "has 4 digits"},
    };
    for (const Case& c : cases) {
        auto ps = check(c.doc);
        EXPECT_TRUE(has(ps, c.level, c.sev, c.fragment)) << c.what << ":\n" << dump(ps);
    }

    // The shared board's fault is told once, not once per level naming it.
    auto ps = check(shared);
    // Counted by board, because has() stops at the first match and would pass with the fault
    // listed twice.
    EXPECT_EQ(std::count_if(ps.begin(), ps.end(), [](const LevelProblem& p) { return p.board == "b1"; }), 1)
        << dump(ps);
}

// Faults of the document as a whole carry level 0. One LevelFile is used throughout, first with
// nothing parsed and then with each text replacing the last; all of these parse as XML, so the
// faults are the validator's to find.
TEST(LevelValidator, DocumentLevelFaults) {
    LevelFile f;
    EXPECT_TRUE(has(LevelValidator::validateDocument(f), 0, Sev::Unreadable, "no level document"));
    ASSERT_TRUE(f.parseText("<levels/>"));
    EXPECT_TRUE(has(LevelValidator::validateDocument(f), 0, Sev::Unreadable, "not choco"));
    ASSERT_TRUE(f.parseText("<choco><lv1/></choco>"));
    EXPECT_TRUE(has(LevelValidator::validateDocument(f), 0, Sev::Unreadable, "totallevels"));
    ASSERT_TRUE(f.parseText("<choco><totallevels count=\"0\"/></choco>"));
    EXPECT_TRUE(has(LevelValidator::validateDocument(f), 0, Sev::Unreadable, "outside 1..9999"));
    ASSERT_TRUE(f.parseText("<choco><totallevels count=\"100000000\"/></choco>"));
    EXPECT_TRUE(has(LevelValidator::validateDocument(f), 0, Sev::Unreadable, "outside 1..9999"));
}

// Three grades: a warning passes both verdicts, an error is readable but not acceptable, and an
// unreadable problem fails both.
TEST(LevelValidator, SeverityVerdicts) {
    std::vector<LevelProblem> warn{{1, "", Sev::Warning, "w"}};
    std::vector<LevelProblem> err{{1, "", Sev::Error, "e"}};
    std::vector<LevelProblem> bad{{1, "", Sev::Unreadable, "u"}};
    EXPECT_TRUE(LevelValidator::readable(warn) && LevelValidator::acceptable(warn));
    EXPECT_TRUE(LevelValidator::readable(err));
    EXPECT_FALSE(LevelValidator::acceptable(err));
    EXPECT_FALSE(LevelValidator::readable(bad) || LevelValidator::acceptable(bad));
}

// ---- Our own level file ----

std::string packagedPath() { return std::string(TB_SOURCE_DIR) + "/assets/chocodata.xml"; }

// Stricter than acceptable(): even a warning in the packaged file fails this test.
TEST(PackagedLevelFile, PassesEveryRule) {
    LevelFile f;
    std::string error;
    ASSERT_TRUE(f.loadFile(packagedPath(), &error)) << error;
    auto ps = LevelValidator::validateDocument(f);
    EXPECT_TRUE(ps.empty()) << dump(ps);
    ASSERT_TRUE(f.totalLevelsCount());
    EXPECT_GE(*f.totalLevelsCount(), 60);
    EXPECT_EQ(f.countAvailableLevels(0), *f.totalLevelsCount());
}

TEST(PackagedLevelFile, CoversEveryFeature) {
    LevelFile f;
    ASSERT_TRUE(f.loadFile(packagedPath()));
    // Without a count the loop does not run, and the empty sets then fail the comparisons below.
    const int count = f.totalLevelsCount().value_or(0);
    std::set<int> panels, specials, colours, sides, tutorials, lockStrengths, bearStrengths;
    int timed = 0, treasure = 0, collect = 0, scoreGoal = 0, glass = 0, waves = 0;
    for (int n = 1; n <= count; ++n) {
        // A new record for each level, so no goal or target carries over into the next one's
        // tallies.
        LevelVO vo;
        vo.resetTarget();
        auto lists = f.readBoard(n, vo);
        ASSERT_TRUE(lists) << "lv" << n;
        // One code per cell, 25 for a 5 x 5 board. The strengths are read below with the same
        // index, so the lists have to run in parallel.
        ASSERT_EQ((*lists)[kPanelCodes].size(), static_cast<size_t>(vo.bwidth * vo.bheight));
        for (size_t i = 0; i < (*lists)[kPanelCodes].size(); ++i) {
            const int p = (*lists)[kPanelCodes][i], st = (*lists)[kPanelStrengths][i];
            panels.insert(p);
            if (p == 3) lockStrengths.insert(st);
            if (p == 8) bearStrengths.insert(st);
        }
        for (int s : (*lists)[kPresetSpecials]) {
            specials.insert(s);
            // Adds one per cell holding special 5, so this counts cells; the tallies further down
            // count levels.
            waves += s == 5;
        }
        colours.insert(vo.activeCandyNums);
        sides.insert(vo.bwidth);
        sides.insert(vo.bheight);
        if (vo.showhelp == 1) tutorials.insert(n);
        timed += vo.timebase > 0;
        treasure += vo.treasuresCount > 0;
        collect += !vo.collectTargets.empty();
        scoreGoal += vo.score > 0;
        glass += vo.isGlassToBreak;
    }
    EXPECT_EQ(panels, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));  // portals included
    EXPECT_GE(lockStrengths.size(), 2u);
    EXPECT_GE(bearStrengths.size(), 2u);
    EXPECT_GE(waves, 3);
    // An exact set: 6 must stay out, as the table above expects an Error for a preset treasure.
    EXPECT_EQ(specials, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // The ends match the table's cases: 2 is played as 3, and 8 is reported as more than 7.
    EXPECT_EQ(colours, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(sides, (std::set<int>{5, 6, 7, 8, 9}));
    // Exact level numbers, so inserting or moving a level in the file shifts them and this list
    // must follow.
    EXPECT_EQ(tutorials, (std::set<int>{1, 2, 3, 4, 5, 6, 9, 14, 17, 23}));
    // One level can count towards several of these minimums, for instance a timed level that also
    // has a score goal.
    EXPECT_GE(timed, 5);
    EXPECT_GE(treasure, 5);
    EXPECT_GE(collect, 5);
    EXPECT_GE(scoreGoal, 5);
    EXPECT_GE(glass, 5);
}

}  // namespace
