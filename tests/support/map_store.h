#pragma once
// A fresh game on an in-memory store with every scene registered and the hooks
// wired as the game wires them: the start of every map test.
#include <gtest/gtest.h>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/scenes.h"

class FreshMapStore : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        app::resetStatics();
        app::wireHooks();
        pf::headless::install();
        pf::setScreenSize(540, 960);
        pf::prefs::open(":memory:");
        StoreManager::initKEYS();
        CountTimer::WriteFirstRunDefaults();
        scenes::registerAll();
    }
    void TearDown() override {
        pf::resetWorld();
        pf::prefs::close();
    }
};
