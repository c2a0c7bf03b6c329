/*
 * Holds one parsed XML level document and turns single levels of it into records and per-cell
 * board lists. A document must be taken in by parseText or loadFile first; until then root() is
 * null and the lookups built on it find nothing. lookupLevel and readBoard both run
 * LevelValidator::validateLevel and touch the record only when no Unreadable problem comes back,
 * which lets fillLevel and the row loop index without testing again. Nodes handed out belong to
 * the held tree, so they are dead once it is replaced or cleared.
 */
#include "levels/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>

#include "levels/LevelValidator.h"
#include "platform/log.h"

// With 9 skins an activeObj of 12 gives 9 and 1 gives 3; with 5 skins 8 gives 5. With 2 skins the
// result is 2 whatever the level asks for, and it never drops below 1.
int clampColourCount(int activeObj, int skins) {
    int hi = std::min(9, skins);
    if (hi < 3) return std::max(1, hi);  // too few skins: never index past them
    // std::clamp needs its low bound not above its high one, so a hi below 3 has to be gone by
    // here.
    return std::clamp(activeObj, 3, hi);
}

std::optional<int> parseLevelInt(std::string_view text) {
    // The longest int, -2147483648, has 11 characters. The limit also keeps the value far inside
    // long long, though it refuses longer text made of leading zeros.
    if (text.empty() || text.size() > 11) return std::nullopt;
    size_t i = text[0] == '-' ? 1 : 0;
    // A lone '-' has no digits to read.
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    long long v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// "3_1" gives "3" and "1", "a__b" gives an empty middle part, and empty text gives one empty part,
// so the result always has at least one entry. The parts are views into the text of s and must not
// outlive it.
std::vector<std::string_view> splitUnderscore(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find('_', start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

namespace {

int intOr(std::string_view text, int def) { return parseLevelInt(text).value_or(def); }

}  // namespace

LevelFile::LevelFile() = default;
LevelFile::~LevelFile() = default;
LevelFile::LevelFile(LevelFile&&) noexcept = default;
LevelFile& LevelFile::operator=(LevelFile&&) noexcept = default;

// The tree is built in a local document and moved into doc_ only at the end. pugixml copies the
// buffer, so text need not stay alive afterwards.
bool LevelFile::parseText(std::string_view text, std::string* error) {
    auto doc = std::make_unique<pugi::xml_document>();
    // The document type is kept so it can be refused: a level file has no use for
    // one, and its entity declarations are a way to smuggle in text.
    pugi::xml_parse_result r =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!r) {
        if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
        doc_.reset();
        return false;
    }
    // A document type node stands beside the root element, so looking at the document's direct
    // children is enough.
    for (pugi::xml_node n : doc->children())
        if (n.type() == pugi::node_doctype) {
            if (error) *error = "a DOCTYPE or entity declarations";
            doc_.reset();
            return false;
        }
    doc_ = std::move(doc);
    return true;
}

bool LevelFile::loadFile(const std::string& path, std::string* error) {
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result r = doc->load_file(path.c_str());
    if (!r) {
        if (error) *error = path + ": " + r.description();
        doc_.reset();
        return false;
    }
    doc_ = std::move(doc);
    return true;
}

bool LevelFile::loaded() const { return doc_ != nullptr; }
void LevelFile::clear() { doc_.reset(); }

pugi::xml_node LevelFile::root() const {
    if (!doc_) return {};
    return doc_->child("choco");
}

// With nothing loaded root() is a null node, and child() on a null node is null again, so no
// separate test is needed.
pugi::xml_node LevelFile::level(int n) const {
    if (n < 1) return {};
    return root().child(("lv" + std::to_string(n)).c_str());
}

bool LevelFile::isReservedName(std::string_view name) {
    if (name == "totallevels") return true;
    // The length test matters because all_of is true for no characters: without it plain "lv"
    // would count as reserved. "lv12" and "lv007" are reserved, "lvA" may name a board.
    if (name.size() > 2 && name.substr(0, 2) == "lv")
        return std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; });
    return false;
}

pugi::xml_node LevelFile::board(std::string_view id) const {
    if (id.empty() || isReservedName(id)) return {};
    // child() compares the whole name, so the id can never select anything else.
    return root().child(std::string(id).c_str());
}

std::optional<int> LevelFile::totalLevelsCount() const {
    pugi::xml_node t = root().child("totallevels");
    if (!t) return std::nullopt;
    pugi::xml_attribute a = t.attribute("count");
    if (!a) return std::nullopt;
    return parseLevelInt(a.value());
}

// A root with totallevels, lv1, lv2 and two boards has 5 children; lv3 is the first one missing,
// so the result is 2. With lv1 and lv2 as the only children the scan stops after lv1 and returns
// previous.
int LevelFile::countAvailableLevels(int previous) const {
    pugi::xml_node r = root();
    if (!r) return previous;
    int children = static_cast<int>(std::distance(r.begin(), r.end()));
    for (int i = 1; i < children; ++i)
        if (!level(i)) return i - 1;
    return previous;
}

int LevelFile::boardsAttribute() const { return intOr(root().attribute("boards").value(), 0); }

// The record is reused between levels, so an empty or absent score, moves, timebase, treasures or
// showhelp leaves the value already there. Name, colour count, board id and collect targets are
// overwritten every time.
void LevelFile::fillLevel(int n, pugi::xml_node lv, LevelVO& vo) const {
    vo.levelName = "lv" + std::to_string(n);
    // Each level plays with its own colour count (not the largest seen this run).
    vo.activeCandyNums = clampColourCount(intOr(lv.attribute("activeObj").value(), 3), skins_);
    vo.myBoardID = lv.attribute("bid").value();

    std::string_view score = lv.attribute("score").value();
    if (!score.empty()) {
        // "500X" sets only the star scale, to 500, and leaves the score goal alone. "500" makes
        // 500 the target score and 1000 the star scale.
        size_t x = score.find('X');
        if (x != std::string_view::npos) {
            vo.starsScoreNumber = intOr(score.substr(0, x), 0);
        } else {
            vo.score = intOr(score, 0);
            // Twice the target; a target past half the int range keeps the largest scale.
            vo.starsScoreNumber = static_cast<int>(std::min<long long>(2LL * vo.score, INT_MAX));
        }
    }
    std::string_view moves = lv.attribute("moves").value();
    if (!moves.empty()) vo.moves = intOr(moves, vo.moves);
    std::string_view timebase = lv.attribute("timebase").value();
    if (!timebase.empty()) vo.timebase = intOr(timebase, vo.timebase);

    std::string_view treasures = lv.attribute("treasures").value();
    // The shortest usable value, such as "3_1", has three characters.
    if (treasures.size() > 2) {
        auto parts = splitUnderscore(treasures);
        if (parts.size() >= 2) {
            vo.treasuresCount = intOr(parts[0], vo.treasuresCount);
            vo.treasuresonStage = intOr(parts[1], vo.treasuresonStage);
        }
    } else if (!treasures.empty() && treasures.find('_') == std::string_view::npos) {
        pf::log::info("Error in Treasure values should be like 3_1 or 4_2");
    }

    pugi::xml_attribute help = lv.attribute("showhelp");
    if (help && *help.value()) vo.showhelp = intOr(help.value(), vo.showhelp);
    // The test looks at the record and not the attribute, so it also clears a flag carried over
    // from an earlier level.
    if (vo.showhelp != 0 && !LevelValidator::hasTutorialSteps(n)) {
        pf::log::warning("lv" + std::to_string(n) + " has no tutorial steps; played as an ordinary level");
        vo.showhelp = 0;
    }

    // Empty parts are dropped and later targets move up: "5__3" gives 5 and 3. An empty attribute
    // gives an empty list, which means no collect goal.
    std::vector<int> targets;
    for (std::string_view part : splitUnderscore(lv.attribute("collecttarget").value()))
        if (!part.empty()) targets.push_back(intOr(part, 0));
    vo.collectTargets = std::move(targets);
}

// Problems of Warning or Error severity do not stop the lookup; the first Unreadable one does and
// supplies the reason.
bool LevelFile::lookupLevel(int n, LevelVO& vo, std::string* problem) const {
    auto problems = LevelValidator::validateLevel(*this, n);
    for (const auto& p : problems)
        if (p.severity == ProblemSeverity::Unreadable) {
            if (problem) *problem = LevelValidator::describe(p);
            return false;
        }
    fillLevel(n, level(n), vo);
    return true;
}

std::optional<BoardLists> LevelFile::readBoard(int n, LevelVO& vo, std::string* message,
                                               std::string* lastRowColours) const {
    if (!loaded()) return std::nullopt;
    auto problems = LevelValidator::validateLevel(*this, n);
    for (const auto& p : problems) {
        if (p.severity != ProblemSeverity::Unreadable) continue;
        LevelValidator::logProblems({p}, "level file");
        if (message) {
            // A problem that carries a board id, a missing board included, is shown by the board's
            // name. The others concern the level element: either it is absent or one of its
            // attributes is bad.
            if (!p.board.empty())
                *message = "Digits Error in " + p.board;
            else if (!level(n))
                *message = "Level " + std::to_string(n) + " is not in the level file";
            else
                *message = "Level data error in lv" + std::to_string(n);
        }
        return std::nullopt;
    }

    // Checked above: every string below is present, of one length, and digits only.
    fillLevel(n, level(n), vo);
    pugi::xml_node b = board(vo.myBoardID);
    const bool readColours = vo.showhelp != 0;
    BoardLists lists;
    int height = 0, width = 0;
    // Rows are appended in document order, which gives the lists their top-row-first layout.
    // Comments and stray text between the rows are skipped.
    for (pugi::xml_node row = b.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        ++height;
        std::string_view panels = row.attribute("panels").value();
        std::string_view strength = row.attribute("pStrength").value();
        std::string_view specials = row.attribute("piecpowerary").value();
        std::string_view colours = readColours ? row.attribute("pieceColor").value() : std::string_view{};
        // Each row overwrites the last, so the caller ends up with the bottom row's colours.
        if (readColours && lastRowColours) *lastRowColours = colours;
        // The flag is only raised here; LevelVO::resetTarget is what lowers it.
        if (panels.find('5') != std::string_view::npos) vo.isGlassToBreak = true;
        width = static_cast<int>(panels.size());
        for (size_t c = 0; c < panels.size(); ++c) {
            lists[kPanelCodes].push_back(panels[c] - '0');
            lists[kPanelStrengths].push_back(strength[c] - '0');
            lists[kPresetSpecials].push_back(specials[c] - '0');
            if (readColours) {
                // A tutorial flag kept from an earlier lookup can ask for colours this
                // level's rows never checked: missing digits read as none.
                int colour =
                    c < colours.size() && colours[c] >= '0' && colours[c] <= '9' ? colours[c] - '0' : 0;
                // Slot 0 cannot be preset and slots past the colours in play do not exist.
                if (colour < 1 || colour >= vo.activeCandyNums) colour = 0;
                lists[kPresetColours].push_back(colour);
            } else {
                // The colour list needs an entry per cell too, or its indices would not match the
                // other three. A kept preset is at most 8, since activeCandyNums is at most 9, so
                // it cannot be mistaken for this marker.
                lists[kPresetColours].push_back(kNoPresetColours);
            }
        }
    }
    vo.bheight = height;
    vo.bwidth = width;

    // The counters start from zero because the record may still hold the previous board's numbers.
    vo.rockCount = vo.lockCount = vo.FrozenCount = vo.ShaddedpanelCount = vo.BearCount = 0;
    for (int code : lists[kPanelCodes]) {
        switch (code) {
            case 2:
                ++vo.FrozenCount;
                break;
            case 3:
                ++vo.lockCount;
                break;
            case 4:
                ++vo.rockCount;
                break;
            case 5:
                ++vo.ShaddedpanelCount;
                break;
            case 8:
                ++vo.BearCount;
                break;
            default:
                break;
        }
    }
    pf::log::info("rock count " + std::to_string(vo.rockCount));
    return lists;
}
