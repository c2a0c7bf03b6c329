#include "level_map/TargetBoard.h"

#include <string>

#include "economy/StoreManager.h"
#include "engine/PowerUpState.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"

void TargetBoard::Resettarget() {
    VeskLevelParserXML::currentLevelVo.resetTarget();
    ExtraPack::Switchfreely = false;
    Extrapack_btns::selectedPowerIs = "None";
}

bool TargetBoard::OpenLevel(int no) {
    pf::log::info("ShowElements:::" + std::to_string(no));
    Resettarget();
    LevelNo = no;
    pf::log::info(" boster 1 ?  " + std::to_string(StoreManager::GET_BOOSTER1_SELECTED()));
    PregameValues = VeskLevelParserXML::getMyBoardColumnsData(1);
    pf::log::info("Score:=" + std::to_string(VeskLevelParserXML::currentLevelVo.score));
    return !PregameValues.empty();
}

void TargetBoard::resetStatics() {
    PregameValues = {};
    LevelNo = 0;
}
