#pragma once
// The level file: one XML document (root "choco") with the level count, one
// element per level ("lv" + number) and one element per board. This class only
// parses and reads it; obtaining it (download or packaged copy) is the job of
// VeskLevelParserXML. Every element is found by its exact name among the root's
// children, never through a path made of the file's own text.
#include <array>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelVO.h"

// The four per-cell lists of a board, in this order. Each holds one entry per
// cell, the top row first and left to right in a row: cell (x, y) of a W x H
// board is entry (H - 1 - y) * W + x.
enum BoardListIndex { kPanelCodes = 0, kPanelStrengths = 1, kPresetSpecials = 2, kPresetColours = 3 };
using BoardLists = std::array<std::vector<int>, 4>;

// The colour list entry of every cell on a level without preset colours.
constexpr int kNoPresetColours = 9;

// The colour count a level plays with: its own value, kept within [3, 9] and
// never past the normal piece's skins.
int clampColourCount(int activeObj, int skins);

// Strict decimal integer (an optional '-' and digits only, within int range).
std::optional<int> parseLevelInt(std::string_view text);

// The parts of an underscore-separated list ("a_b_c"); empty parts are kept.
std::vector<std::string_view> splitUnderscore(std::string_view s);

class LevelFile {
  public:
    LevelFile();
    ~LevelFile();
    LevelFile(LevelFile&&) noexcept;
    LevelFile& operator=(LevelFile&&) noexcept;

    // Replaces the held document. On a parse failure nothing is held and error
    // (when given) says why. Text with a DOCTYPE (and so with entity declarations)
    // is refused.
    bool parseText(std::string_view text, std::string* error = nullptr);
    bool loadFile(const std::string& path, std::string* error = nullptr);
    bool loaded() const;
    void clear();

    // Skins of the normal piece, the upper bound of a level's colour count.
    void setColourSkins(int skins) { skins_ = skins; }
    int colourSkins() const { return skins_; }

    // The root element "choco" (null when nothing is loaded or the root has another name).
    pugi::xml_node root() const;
    // Element "lv" + n, or null.
    pugi::xml_node level(int n) const;
    // The board element named id: a direct child of the root that is neither the
    // level count nor a level element; null otherwise.
    pugi::xml_node board(std::string_view id) const;
    // Name test for board ids: "totallevels" and "lv" + digits are not boards.
    static bool isReservedName(std::string_view name);

    // totallevels/@count; nullopt when missing or not a number.
    std::optional<int> totalLevelsCount() const;
    // The gapless count of lv1, lv2, ...: the first missing number ends it. The
    // scan runs while the number is below the root's child count; when it runs
    // out first, `previous` is kept.
    int countAvailableLevels(int previous) const;
    // The root's "boards" attribute read leniently (0 when missing or not a number).
    int boardsAttribute() const;

    // Fills the record from level n, field by field. False, with the record
    // untouched and problem holding a reason, when the level or its board cannot
    // be read.
    bool lookupLevel(int n, LevelVO& vo, std::string* problem = nullptr) const;

    // The lookup followed by the board reading: fills the record (size, glass
    // flag, obstacle counters) and returns the four per-cell lists. Nothing when
    // no document is held or the level cannot be read; then the record is
    // untouched and message holds the text to show the player.
    std::optional<BoardLists> readBoard(int n, LevelVO& vo, std::string* message = nullptr,
                                        std::string* lastRowColours = nullptr) const;

  private:
    void fillLevel(int n, pugi::xml_node lv, LevelVO& vo) const;
    std::unique_ptr<pugi::xml_document> doc_;
    int skins_ = 9;
};
