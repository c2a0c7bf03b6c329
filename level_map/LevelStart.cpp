#include "level_map/LevelStart.h"

#include <memory>
#include <string>

#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/core.h"
#include "platform/log.h"

namespace levelstart {

bool openChosenLevel() {
    if (!VeskLevelParserXML::mee.alive()) {
        auto holder = pf::GameObject::create("LevelData");
        // Kept from the start: it is created while a scene is being built.
        pf::dontDestroyOnLoad(*holder);
        auto parser = holder->addComponent<VeskLevelParserXML>();
        parser->isXMLFromResource = parser->levelFileUrl.empty();
        VeskLevelParserXML::mee = parser;
    }
    if (!VeskLevelParserXML::loadNow()) return false;
    if (LoadThisLevel::lvlnum < 1) LoadThisLevel::lvlnum = 1;
    VeskLevelParserXML::currentLevel = LoadThisLevel::lvlnum;
    if (!TargetBoard::OpenLevel(LoadThisLevel::lvlnum)) {
        pf::log::error("Level " + std::to_string(LoadThisLevel::lvlnum) + " cannot be opened");
        return false;
    }
    return true;
}

}  // namespace levelstart
