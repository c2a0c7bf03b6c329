/*
 * Prepares level data for the level scene. ensureLevelData makes the kept parser object once and
 * loads the level file through it; openChosenLevel builds on that and hands the chosen number to
 * the target board. openBuiltInLevel goes round the parser, reading a separate file straight into
 * the shared level record and TargetBoard::PregameValues.
 */
#include "level_map/LevelStart.h"

#include <memory>
#include <string>

#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "levels/LevelFile.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/core.h"
#include "platform/log.h"

namespace levelstart {

bool ensureLevelData() {
    if (!VeskLevelParserXML::mee.alive()) {
        auto holder = pf::GameObject::create("LevelData");
        // Kept from the start: it is created while a scene is being built.
        pf::dontDestroyOnLoad(*holder);
        auto parser = holder->addComponent<VeskLevelParserXML>();
        // Without a level file URL the parser is set to read the packaged resource.
        parser->isXMLFromResource = parser->levelFileUrl.empty();
        // Later calls find the parser through mee and make no second holder.
        VeskLevelParserXML::mee = parser;
    }
    return VeskLevelParserXML::loadNow();
}

bool openChosenLevel() {
    if (!ensureLevelData()) return false;
    // lvlnum is 0 until a level is tapped.
    if (LoadThisLevel::lvlnum < 1) LoadThisLevel::lvlnum = 1;
    VeskLevelParserXML::currentLevel = LoadThisLevel::lvlnum;
    if (!TargetBoard::OpenLevel(LoadThisLevel::lvlnum)) {
        pf::log::error("Level " + std::to_string(LoadThisLevel::lvlnum) + " cannot be opened");
        return false;
    }
    return true;
}

bool openBuiltInLevel() {
    std::string path = VeskLevelParserXML::packagedLevelFilePath();
    const auto slash = path.rfind('/');
    // "data/levels.xml" leads to "data/fallback_level.xml"; a path without a slash leads to the
    // current directory.
    path = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/fallback_level.xml";
    LevelFile file;
    std::string error;
    if (!file.loadFile(path, &error)) {
        pf::log::error("the built-in level cannot be read: " + error);
        return false;
    }
    // The target board is reset before the new level's values are stored.
    TargetBoard::Resettarget();
    auto lists = file.readBoard(1, VeskLevelParserXML::currentLevelVo);
    if (!lists) {
        pf::log::error("the built-in level " + path + " has no playable level");
        return false;
    }
    pf::log::warning("playing the built-in level");
    TargetBoard::PregameValues = {(*lists)[kPanelCodes], (*lists)[kPanelStrengths], (*lists)[kPresetSpecials],
                                  (*lists)[kPresetColours]};
    return true;
}

}  // namespace levelstart
