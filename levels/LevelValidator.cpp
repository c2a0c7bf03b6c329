/*
 * Checks levels and boards against the rules for reading and playing them, and collects every
 * finding as a LevelProblem with a severity instead of stopping at the first. validateLevel looks
 * at one level and reports everything; validateDocument checks the level count first and then
 * walks all levels with one Checker, whose set of seen boards keeps a shared board from being
 * reported again. Checker::level reads the attributes, hands the board to Checker::board and then
 * uses the returned summary for the checks that need both. The colour clamp and the tutorial table
 * are the ones LevelFile relies on when it fills a record, so the two have to change together.
 */
#include "levels/LevelValidator.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "platform/log.h"

namespace {

using Sev = ProblemSeverity;

// x counts columns from the left and y counts rows from the bottom, both from 0, as
// BoardSummary::code expects.
struct Cell {
    int x, y;
};

// Cells that a level's tutorial steps lift in front of the overlay; each must
// hold a piece the player can move.
struct TutorialCells {
    int level;
    std::vector<Cell> cells;
};

// An entry with no cells still counts: level 9 may be a tutorial level, it just has no cells to
// check. A level absent from the table has its showhelp ignored.
const std::vector<TutorialCells>& tutorialTable() {
    static const std::vector<TutorialCells> table{
        {1, {{5, 4}, {5, 6}, {5, 5}, {4, 4}, {2, 1}, {1, 1}, {2, 2}, {3, 1}}},
        {2, {{3, 3}, {1, 3}, {2, 3}, {4, 3}, {3, 4}, {3, 2}, {3, 0}, {3, 1}}},
        {3, {{2, 3}, {2, 1}, {2, 2}, {2, 4}, {3, 3}, {4, 3}, {3, 1}, {4, 1}, {5, 1}}},
        {4, {{4, 4}, {2, 4}, {3, 4}, {5, 4}, {6, 4}, {4, 5}}},
        {5, {{3, 4}, {3, 5}}},
        {6, {{5, 4}, {4, 4}}},
        {9, {}},
        {14, {}},
        {17, {}},
        {23, {}},
    };
    return table;
}

// The pointer leads into the static table, so it stays valid for the whole run.
const TutorialCells* tutorialFor(int level) {
    for (const auto& t : tutorialTable())
        if (t.level == level) return &t;
    return nullptr;
}

// True for empty text, so callers have to deal with emptiness themselves.
bool isDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The same five codes that readBoard counts into the record's obstacle counters.
bool isBlocker(int code) { return code == 2 || code == 3 || code == 4 || code == 5 || code == 8; }
bool holdsPiece(int code) { return code != 1 && code != 4; }
// Narrower than holdsPiece: codes 2 and 3 hold a piece but are not free floor, and neither are 6
// and 7.
bool isFreeFloor(int code) { return code == 0 || code == 5 || code == 8; }

// What the level checks need to know of a board.
struct BoardSummary {
    // While this is false the lists may hold only some of the rows and the size is still 0, so
    // code() must not be used.
    bool readable = false;
    int width = 0, height = 0;
    std::vector<int> panels, specials, colours;  // list order, top row first
    // The list starts with the top row while y starts at the bottom. On a board 7 wide and 9 high,
    // (2, 0) is entry 8 * 7 + 2 = 58. The coordinates are not checked here.
    int code(int x, int y) const { return panels[(height - 1 - y) * width + x]; }
    int count(int c) const { return static_cast<int>(std::count(panels.begin(), panels.end(), c)); }
};

class Checker {
  public:
    // A null seenBoards turns off the suppression of repeats. The file and the output list are
    // held by reference and must outlive the checker.
    Checker(const LevelFile& f, std::vector<LevelProblem>& out, std::set<std::string>* seenBoards)
        : file_(f), out_(out), seen_(seenBoards) {}

    void level(int n);

  private:
    void add(int level, Sev s, std::string text, std::string board = {}) {
        // Only problems tagged with a board are dropped; a level's own problems always get
        // through. Dropping a report does not change the verdict, because callers keep their ok
        // flags apart from it.
        if (!board.empty() && seen_ && skipBoard_) return;
        out_.push_back({level, std::move(board), s, std::move(text)});
    }
    BoardSummary board(int n, const std::string& id, bool readColours, int colours);
    void tutorial(int n, const BoardSummary& b, const std::string& id);

    const LevelFile& file_;
    std::vector<LevelProblem>& out_;
    std::set<std::string>* seen_;
    bool skipBoard_ = false;
};

// Makes two passes: first each row is tested for being readable, then the whole board for being
// playable. A faulty row does not end the first pass, so one run finds the faults of all rows.
BoardSummary Checker::board(int n, const std::string& id, bool readColours, int colours) {
    BoardSummary s;
    pugi::xml_node b = file_.board(id);
    // A board shared by several levels is reported once, unless the levels read it differently.
    std::string key = id + (readColours ? "#c" + std::to_string(colours) : "");
    // The insert fails when the key is already there, which marks a repeat. Board "b1" read
    // without colours has the key "b1", with 5 colours "b1#c5". A repeat is still walked in full,
    // since this level needs the summary as well.
    skipBoard_ = seen_ && !seen_->insert(key).second;

    bool ok = true;
    int row = 0;
    size_t width = 0;
    for (pugi::xml_node r = b.first_child(); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element) {
            if (r.type() == pugi::node_pcdata || r.type() == pugi::node_cdata)
                add(n, Sev::Warning, "text inside the board element", id);
            continue;
        }
        ++row;
        const std::string where = "row " + std::to_string(row);
        // Tells a missing attribute (nullopt, reported here) from an empty one (an empty view,
        // left to the later tests).
        auto attr = [&](const char* name) -> std::optional<std::string_view> {
            pugi::xml_attribute a = r.attribute(name);
            if (!a) {
                add(n, Sev::Unreadable, where + " has no " + name, id);
                return std::nullopt;
            }
            return std::string_view(a.value());
        };
        auto panels = attr("panels");
        if (panels && width == 0) width = panels->size();  // the first row that has panels sets the width
        // All attributes are fetched before any is judged, so a row lacking two of them gets two
        // reports.
        auto strength = attr("pStrength");
        auto specials = attr("piecpowerary");
        std::optional<std::string_view> pcolours;
        if (readColours) pcolours = attr("pieceColor");
        if (!panels || !strength || !specials || (readColours && !pcolours)) {
            ok = false;
            continue;
        }
        // While no row has set the width, an empty panels would pass both tests in same(): its
        // size equals the width of 0, and it holds no wrong character.
        if (panels->empty()) {
            add(n, Sev::Unreadable, where + ": panels is empty", id);
            ok = false;
            continue;
        }
        bool rowOk = true;
        // One problem per faulty row is enough to find it.
        auto same = [&](const char* name, std::string_view v) {
            if (!rowOk) return;
            if (v.size() != width) {
                add(n, Sev::Unreadable,
                    where + ": " + name + " has " + std::to_string(v.size()) + " digits, the board is " +
                        std::to_string(width) + " wide",
                    id);
                rowOk = false;
            } else if (!isDigits(v)) {
                add(n, Sev::Unreadable, where + ": " + name + " holds a character that is not a digit", id);
                rowOk = false;
            }
        };
        same("panels", *panels);
        same("pStrength", *strength);
        same("piecpowerary", *specials);
        if (readColours) same("pieceColor", *pcolours);
        if (!rowOk) {
            ok = false;
            continue;
        }
        // Every string of the row is now known to have width digits, so indexing by column stays
        // in range.
        for (size_t c = 0; c < width; ++c) {
            int p = (*panels)[c] - '0', st = (*strength)[c] - '0', sp = (*specials)[c] - '0';
            std::string cell = where + " column " + std::to_string(c);
            // This and a special digit of 7 or more make the row unreadable. The other findings in
            // this loop are only reported and leave the board usable.
            if (p == 9) {
                add(n, Sev::Unreadable, cell + ": panel digit 9 names no panel type", id);
                rowOk = false;
            }
            if (sp >= 7) {
                add(n, Sev::Unreadable,
                    cell + ": special digit " + std::to_string(sp) + " names no piece type", id);
                rowOk = false;
            } else if (sp == 6) {
                add(n, Sev::Error, cell + ": a preset treasure is never collected", id);
            } else if (sp != 0 && !holdsPiece(p)) {
                add(n, Sev::Warning, cell + ": preset special on a cell that holds no piece", id);
            }
            // Codes 6 and 7 fall under neither test, so any strength digit passes for them.
            if (isBlocker(p) && (st < 1 || st > 3))
                add(n, Sev::Warning, cell + ": blocker strength should be 1 to 3", id);
            else if (!isBlocker(p) && p != 6 && p != 7 && st != 1)
                add(n, Sev::Warning, cell + ": strength should be 1 on a cell without blocker", id);
            if (readColours) {
                int col = (*pcolours)[c] - '0';
                // 0 means no preset. With 5 colours the digits 1 to 4 are usable and 5 to 9 draw
                // the warning, matching what readBoard turns into 0.
                if (col != 0 && (col < 1 || col >= colours))
                    add(n, Sev::Warning,
                        cell + ": preset colour " + std::to_string(col) + " is outside 1.." +
                            std::to_string(colours - 1) + " and is ignored",
                        id);
            }
        }
        if (!rowOk) {
            ok = false;
            continue;
        }
        // Only rows that passed everything are added, so the lists match width times height
        // exactly when ok is still true.
        for (size_t c = 0; c < width; ++c) {
            s.panels.push_back((*panels)[c] - '0');
            s.specials.push_back((*specials)[c] - '0');
            int col = readColours ? (*pcolours)[c] - '0' : 0;
            // Out-of-range colours become 0 here as they do in readBoard, so the tutorial's line
            // check sees the colours that are played.
            s.colours.push_back(col >= 1 && col < colours ? col : 0);
        }
    }
    // Faulty rows count as rows too, so this fires only when the board has no element children at
    // all.
    if (row == 0) {
        add(n, Sev::Unreadable, "the board has no rows", id);
        ok = false;
    }
    // Lowered before the early return. Left up, it would swallow board-tagged reports made outside
    // this method.
    skipBoard_ = false;
    if (!ok) return s;
    s.readable = true;
    s.width = static_cast<int>(width);
    s.height = row;

    // Set anew from a second key for the playability checks. The plain key is already in the set,
    // so inserting it again would always look like a repeat and hide these reports even the first
    // time.
    skipBoard_ = seen_ && !seen_->insert(key + "#play").second;
    if (s.width > LevelValidator::kMaxBoardSide || s.height > LevelValidator::kMaxBoardSide)
        add(n, Sev::Error,
            "the board is " + std::to_string(s.width) + "x" + std::to_string(s.height) + ", larger than " +
                std::to_string(LevelValidator::kMaxBoardSide) + " on a side",
            id);
    int cells = s.width * s.height;
    // A 3x6 board, with 18 cells, is refused; a 4x5 board, with 20, passes.
    if (cells <= 18)
        add(n, Sev::Error, "the board has " + std::to_string(cells) + " cells; boosters need more than 18",
            id);
    if (std::none_of(s.panels.begin(), s.panels.end(), holdsPiece))
        add(n, Sev::Error, "no cell of the board holds a piece", id);
    // New pieces enter through the top row only.
    if (std::any_of(s.panels.begin(), s.panels.begin() + s.width, [](int p) { return p == 1; }))
        add(n, Sev::Warning, "the top row has a hole: new pieces enter only through the top row", id);
    // Boosters search from a start index of at most cells - 9 to the end.
    int room = 0;
    // On a 7x9 board this looks at entries 54 to 62, the end of the bottom rows. The max keeps the
    // start from going negative on boards under 9 cells.
    for (int i = std::max(0, cells - 9); i < cells; ++i)
        if (s.panels[i] == 0 && s.specials[i] == 0) ++room;
    // Boards of 18 cells or fewer already got the error above, so they are left out here.
    if (cells > 18 && room < 3)
        add(n, Sev::Warning, "fewer than 3 plain cells without preset among the last 9: no room for boosters",
            id);
    // Lowered again so that the tutorial findings, which belong to this level and not to the board
    // alone, are reported even for a shared board.
    skipBoard_ = false;
    return s;
}

// Needs a readable summary whose colours were loaded, so it runs after board() and only for a
// tutorial level.
void Checker::tutorial(int n, const BoardSummary& b, const std::string& id) {
    const TutorialCells* t = tutorialFor(n);
    if (!t) return;
    for (const Cell& c : t->cells) {
        std::string at = "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
        // The bounds come first because code() does not check them. Only the upper ones are
        // tested, since the table holds no negative coordinates.
        if (c.x >= b.width || c.y >= b.height)
            add(n, Sev::Error, "tutorial cell " + at + " is outside the board", id);
        else if (!isFreeFloor(b.code(c.x, c.y)))
            add(n, Sev::Error, "tutorial cell " + at + " is not a free floor cell", id);
    }
    // Preset colours must not form a line of three before the first move.
    auto colourAt = [&](int x, int y) {
        int i = (b.height - 1 - y) * b.width + x;
        // Cells without a piece and cells with a preset special count as colourless, so they break
        // a line.
        return holdsPiece(b.panels[i]) && b.specials[i] == 0 ? b.colours[i] : 0;
    };
    // Each cell looks only to the right and upwards, so a line of three is reported once, at its
    // left or lower end. A line of four from x = 0 is reported at 0 and at 1.
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            int c = colourAt(x, y);
            // Without this, three colourless cells side by side would pass for a line.
            if (c == 0) continue;
            bool h = x + 2 < b.width && colourAt(x + 1, y) == c && colourAt(x + 2, y) == c;
            bool v = y + 2 < b.height && colourAt(x, y + 1) == c && colourAt(x, y + 2) == c;
            if (h || v)
                add(n, Sev::Warning,
                    "preset colours make a line of three at (" + std::to_string(x) + "," + std::to_string(y) +
                        ")",
                    id);
        }
}

// Goes on after a bad attribute so that one run lists as many faults as possible. ok remembers
// whether any attribute was unreadable, and the checks that combine attributes with the board wait
// for it.
void Checker::level(int n) {
    const std::string name = "lv" + std::to_string(n);
    pugi::xml_node lv = file_.level(n);
    if (!lv) {
        add(n, Sev::Unreadable, "the level element " + name + " is missing");
        return;
    }
    bool ok = true;
    // Gives empty text for a missing attribute. Callers therefore test for presence or emptiness
    // before parsing, or the same gap would be reported a second time.
    auto required = [&](const char* attr) -> std::string_view {
        pugi::xml_attribute a = lv.attribute(attr);
        if (!a) {
            add(n, Sev::Unreadable, std::string("attribute ") + attr + " is missing");
            ok = false;
        }
        return a.value();
    };
    // `whole` is the attribute's text as written, quoted in the message (v may be a part of it).
    auto number = [&](const char* attr, std::string_view v,
                      std::string_view whole = {}) -> std::optional<int> {
        // Both bad text and a negative number come back as nullopt, so a value that is returned is
        // always 0 or more.
        auto i = parseLevelInt(v);
        if (!i) {
            const std::string shown(whole.empty() ? v : whole);
            add(n, Sev::Unreadable, std::string(attr) + " \"" + shown + "\" is not a whole number");
            ok = false;
        } else if (*i < 0) {
            add(n, Sev::Unreadable, std::string(attr) + " is negative");
            ok = false;
            return std::nullopt;
        }
        return i;
    };

    // Colours.
    int colours = 3;
    std::string_view activeObj = required("activeObj");
    if (lv.attribute("activeObj")) {
        if (auto a = number("activeObj", activeObj)) {
            // The same clamp fillLevel applies, so the warning names the count that is really
            // played: activeObj 2 with 9 skins is played as 3 colours.
            colours = clampColourCount(*a, file_.colourSkins());
            if (*a != colours)
                add(n, Sev::Warning,
                    "activeObj " + std::to_string(*a) + " is played as " + std::to_string(colours) +
                        " colours");
            // Slots count from 0, so 8 colours reach slot 7 and 9 colours reach slot 8.
            if (colours > 7)
                add(n, Sev::Warning, "more than 7 colours: collect goals on slots 7 and 8 are not shown");
        }
    }

    // Score.
    bool scoreGoal = false;
    std::string_view score = required("score");
    if (lv.attribute("score")) {
        if (score.empty()) {
            add(n, Sev::Warning, "score is empty: the star bar has no scale");
        } else {
            size_t x = score.find('X');
            // For "500X" only "500" is parsed, while the whole text goes along for the message.
            std::string_view digits = x == std::string_view::npos ? score : score.substr(0, x);
            if (auto v = number("score", digits, score)) {
                // "500" gives a scale of 1000 and a score goal; "500X" gives a scale of 500 and no
                // goal. Doubling in long long keeps a target such as 2000000000 from overflowing.
                const long long scale = x == std::string_view::npos ? 2LL * *v : *v;
                scoreGoal = x == std::string_view::npos && *v > 0;
                if (scale <= 0) add(n, Sev::Warning, "the star bar's score scale is 0");
            }
        }
    }

    // Moves and time.
    std::string_view moves = required("moves");
    std::optional<int> moveLimit;
    // An empty moves leaves moveLimit unset, which is not the same as a limit of 0, so the check
    // for at least one move skips it.
    if (!moves.empty()) moveLimit = number("moves", moves);
    std::string_view timebase = required("timebase");
    int seconds = 0;
    if (!timebase.empty())
        if (auto t = number("timebase", timebase)) seconds = *t;
    const bool timed = seconds > 0;
    // Tests the text and not the number, so even a "0" on a timed level draws the warning.
    if (timed && !moves.empty())
        add(n, Sev::Warning, "a timed level's move limit is not used; leave moves empty");
    if (!timed && moveLimit && *moveLimit == 0)
        add(n, Sev::Error, "a level without time needs at least one move");

    // Treasures.
    bool treasureGoal = false;
    std::string_view treasures = required("treasures");
    // The same length limit as in fillLevel: shorter text is ignored there, so here it earns only
    // a warning.
    if (treasures.size() > 2) {
        auto parts = splitUnderscore(treasures);
        // Text such as "123" is long enough but has no underscore, so there is no second number to
        // read.
        if (parts.size() < 2) {
            add(n, Sev::Unreadable, "treasures \"" + std::string(treasures) + "\" is not count_onStage");
            ok = false;
        } else {
            // Both parts are parsed before either is used, so two bad numbers give two reports.
            auto count = number("treasures count", parts[0]);
            auto onStage = number("treasures on stage", parts[1]);
            if (parts.size() > 2) add(n, Sev::Warning, "treasures has more than two parts");
            // "0_0" is well formed and simply sets no treasure goal.
            if (count && onStage && *count > 0) {
                treasureGoal = true;
                if (*onStage < 1) add(n, Sev::Error, "treasures never appear: on-stage limit is 0");
            }
        }
    } else if (!treasures.empty()) {
        add(n, Sev::Warning, "treasures \"" + std::string(treasures) + "\" is ignored; write count_onStage");
    }

    // Collect targets.
    bool collectGoal = false;
    std::string_view collect = required("collecttarget");
    if (!collect.empty()) {
        int parts = 0;
        for (std::string_view part : splitUnderscore(collect)) {
            if (part.empty()) {
                add(n, Sev::Warning, "collecttarget has an empty part");
                continue;
            }
            ++parts;
            // One target above 0 is enough for a collect goal; "0_0_4" has one, "0_0" has none.
            if (auto v = number("collecttarget", part); v && *v > 0) collectGoal = true;
        }
        // Only non-empty parts are counted, just as fillLevel keeps only those.
        if (parts > colours)
            add(n, Sev::Warning,
                "collecttarget has " + std::to_string(parts) + " targets for " + std::to_string(colours) +
                    " colours; the extra ones are dropped");
    }

    // Tutorial flag.
    int help = 0;
    pugi::xml_attribute helpAttr = lv.attribute("showhelp");
    // An absent or empty showhelp is allowed and counts as 0 here.
    if (helpAttr && *helpAttr.value()) {
        if (auto h = number("showhelp", helpAttr.value())) {
            help = *h;
            if (help != 0 && help != 1) add(n, Sev::Warning, "showhelp should be 0 or 1");
            // Mirrors fillLevel, which also plays such a level as an ordinary one. With help back
            // at 0 the board's pieceColor digits are not asked for.
            if (help != 0 && !LevelValidator::hasTutorialSteps(n)) {
                add(n, Sev::Warning, "showhelp on a level without tutorial steps is ignored");
                help = 0;
            }
        }
    }
    if (timed && help != 0) add(n, Sev::Error, "a tutorial level never starts its clock; it cannot be timed");

    // Board.
    std::string_view bid = required("bid");
    // The missing attribute was reported by required(); there is no board to go on with.
    if (!lv.attribute("bid")) return;
    std::string id(bid);
    if (id.empty()) {
        add(n, Sev::Unreadable, "bid is empty");
        return;
    }
    // Must come before the lookup: file_.board() gives null for reserved names too, and the level
    // would be told that its board is missing.
    if (LevelFile::isReservedName(id)) {
        add(n, Sev::Unreadable,
            "bid \"" + id + "\" names " + (id == "totallevels" ? "the level count" : "a level element") +
                ", not a board");
        return;
    }
    if (!file_.board(id)) {
        // This is reached before board() can raise skipBoard_, so every level naming a missing
        // board gets its own report.
        add(n, Sev::Unreadable, "the board \"" + id + "\" is missing", id);
        return;
    }
    // Runs even when an attribute was bad, so the board's faults turn up in the same pass.
    BoardSummary b = board(n, id, help != 0, colours);
    // The checks below combine goals, flags and cells; with any of them unreadable they would
    // report faults that follow only from the first one.
    if (!ok || !b.readable) return;

    // Obstacles are a goal by themselves, so a level with no score, collect or treasure goal is
    // still fine if its board holds a single blocker.
    bool obstacleGoal = b.count(2) + b.count(3) + b.count(4) + b.count(5) + b.count(8) > 0;
    if (!scoreGoal && !collectGoal && !treasureGoal && !obstacleGoal)
        add(n, Sev::Error, "the level has no goal");
    if (treasureGoal) {
        // y = 0 is the bottom row. One report is enough, so the loop ends at the first unsuitable
        // cell.
        for (int x = 0; x < b.width; ++x)
            if (!isFreeFloor(b.code(x, 0))) {
                add(n, Sev::Warning,
                    "treasure level: the bottom row should be free floor, so treasures reach it");
                break;
            }
    }
    if (help == 1) tutorial(n, b, id);
}

}  // namespace

bool LevelValidator::hasTutorialSteps(int level) { return tutorialFor(level) != nullptr; }

// Works without a set of seen boards, so a board's problems are listed in full for whichever level
// is asked about.
std::vector<LevelProblem> LevelValidator::validateLevel(const LevelFile& file, int level) {
    std::vector<LevelProblem> out;
    if (!file.root()) {
        out.push_back({level, {}, Sev::Unreadable, "no level document is loaded"});
        return out;
    }
    Checker(file, out, nullptr).level(level);
    return out;
}

// Each early return guards the next step: without a root there is no count to read, and without a
// valid count there is no range of levels to walk.
std::vector<LevelProblem> LevelValidator::validateDocument(const LevelFile& file) {
    std::vector<LevelProblem> out;
    if (!file.loaded()) {
        out.push_back({0, {}, Sev::Unreadable, "no level document is loaded"});
        return out;
    }
    if (!file.root()) {
        out.push_back({0, {}, Sev::Unreadable, "the root element is not choco"});
        return out;
    }
    auto count = file.totalLevelsCount();
    if (!count) {
        out.push_back({0, {}, Sev::Unreadable, "totallevels/@count is missing or not a whole number"});
        return out;
    }
    // Bounding the count before the loop keeps a huge number in the file from starting an equally
    // long run of checks.
    if (*count < 1 || *count > kMaxLevels) {
        out.push_back({0,
                       {},
                       Sev::Unreadable,
                       "totallevels/@count " + std::to_string(*count) + " is outside 1.." +
                           std::to_string(kMaxLevels)});
        return out;
    }
    // Levels are checked in ascending order, so a shared board's problems appear under the lowest
    // level that uses it in the same way.
    std::set<std::string> seen;
    Checker check(file, out, &seen);
    for (int n = 1; n <= *count; ++n) check.level(n);
    // Looks only at the number right after the count; a level beyond a gap is not noticed.
    if (file.level(*count + 1))
        out.push_back({*count + 1, {}, Sev::Warning, "levels after totallevels/@count are never shown"});
    return out;
}

// Error findings still pass here, since such a level can be read even if it plays badly. An empty
// list passes as well.
bool LevelValidator::readable(const std::vector<LevelProblem>& problems) {
    return std::none_of(problems.begin(), problems.end(),
                        [](const LevelProblem& p) { return p.severity == Sev::Unreadable; });
}

// Stricter than readable(): a single Error is enough to fail, and only warnings are tolerated.
bool LevelValidator::acceptable(const std::vector<LevelProblem>& problems) {
    return std::all_of(problems.begin(), problems.end(),
                       [](const LevelProblem& p) { return p.severity == Sev::Warning; });
}

// Gives texts such as "lv12 (board b3): the board has no rows". Level 0 stands for the document as
// a whole and reads "level file".
std::string LevelValidator::describe(const LevelProblem& p) {
    std::string s = p.level > 0 ? "lv" + std::to_string(p.level) : std::string("level file");
    if (!p.board.empty()) s += " (board " + p.board + ")";
    return s + ": " + p.text;
}

// Error and Unreadable both go to the error log; only warnings are logged lower.
void LevelValidator::logProblems(const std::vector<LevelProblem>& problems, std::string_view context) {
    for (const auto& p : problems) {
        std::string line = std::string(context) + ": " + describe(p);
        if (p.severity == Sev::Warning)
            pf::log::warning(line);
        else
            pf::log::error(line);
    }
}
