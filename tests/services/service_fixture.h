/*
 * Calls resetStatics on one service class after another, so values a test leaves in static members
 * do not reach the next; a class missing from the list keeps its old state.
 */
#pragma once
// Resets the statics of the outside services between tests.
#include "services/AdManager.h"
#include "services/AdNetworkController.h"
#include "services/GSConfig.h"
#include "services/GameConfigs2015.h"
#include "services/InitializeParseUser.h"
#include "services/SliderControlHorizontal.h"
#include "services/parseScoreLoaderScript.h"

inline void resetServiceStatics() {
    AdManager::resetStatics();
    AdNetworkController::resetStatics();
    GameConfigs2015::resetStatics();
    GameEnums::resetStatics();
    InitializeParseUser::resetStatics();
    GSConfig::resetStatics();
    SliderControlHorizontal::resetStatics();
    parseScoreLoaderScript::resetStatics();
}
