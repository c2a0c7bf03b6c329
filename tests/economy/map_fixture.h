#pragma once
// The map scene over our level file on a fresh in-memory store, for the map's
// economy (booster panel, prize wheel).
#include <gtest/gtest.h>

#include <string>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "level_map/LoadThisLevel.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/scenes.h"
#include "screen_services/onMouseDownFun.h"
#include "support/map_store.h"

class MapEconomy : public FreshMapStore {
  protected:
    static void openMap() {
        ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
        pf::step();
    }
    static pf::Ref<pf::GameObject> obj(const std::string& name) { return pf::findIncludingInactive(name); }
    // A press on a dispatcher button, wherever it is (paths allowed).
    static void press(const std::string& name) {
        auto g = obj(name);
        ASSERT_TRUE(g) << name;
        auto d = g->getComponent<onMouseDownFun>();
        ASSERT_TRUE(d) << name;
        d->onPointerDown();
    }
    static void tapLevel(int level) {
        auto n = obj("lvl" + std::to_string(level));
        ASSERT_TRUE(n);
        n->child(4)->getComponent<LoadThisLevel>()->tapped();
    }
    static std::string textOf(const std::string& name) {
        auto g = obj(name);
        auto t = g ? g->getComponent<pf::TextLabel>() : pf::Ref<pf::TextLabel>{};
        return t ? t->text : "<none>";
    }
    static int coins() { return pf::prefs::getInt("GAMEKEY4COINS", -1); }
};
