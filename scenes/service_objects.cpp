/*
 * Creates the objects that carry the outside services and the score strip, and sets their
 * component fields as it goes. The start-up half puts four service components on one shared object
 * and the game configuration on an object of its own. The strip half builds a separate camera and
 * a draggable strip that meet on one layer, then adds the loader on its own object.
 */
#include "scenes/service_objects.h"

#include "platform/core.h"
#include "platform/render.h"
#include "services/AdManager.h"
#include "services/AdNetworkController.h"
#include "services/GameConfigs2015.h"
#include "services/InitializeParseUser.h"
#include "services/SliderControlHorizontal.h"
#include "services/VeskLocation.h"
#include "services/parseScoreLoaderScript.h"

using pf::GameObject;

namespace scenes {

namespace {
// Used both as the strip's layer number and as a bit position in the camera mask, so it must stay
// below 32.
constexpr int kStripLayer = 8;
}

void addStartupServices() {
    auto holder = GameObject::create("AdManager");
    auto facade = holder->addComponent<AdManager>();
    facade->PackageName = "com.tilebloom.game";
    facade->StorePageAddress = "https://play.google.com/store/apps/details?id=";
    facade->DeveloperPageAddress = "https://play.google.com/store/apps/developer?id=Tilebloom";
    auto adapter = holder->addComponent<AdNetworkController>();
    // The ad network's published test units until the game has its own.
    adapter->MainAdId = "ca-app-pub-3940256099942544/1033173712";
    adapter->RewardAdId = "ca-app-pub-3940256099942544/5224354917";
    adapter->AppopenAdId = "ca-app-pub-3940256099942544/9257395921";
    adapter->BannerAdId = "ca-app-pub-3940256099942544/6300978111";
    adapter->TestDeviceId = "5ae6094a132138b6b80a99254b2c6072";
    adapter->RequestKeyword = "puzzle";
    holder->addComponent<InitializeParseUser>();
    holder->addComponent<VeskLocation>();

    GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>();
}

void addScoreStrip(float halfHeight) {
    auto camObj = GameObject::create("ScoreStripCamera");
    camObj->transform().setPosition({0, 0, -10});
    auto cam = camObj->addComponent<pf::Camera>();
    cam->orthographicSize = halfHeight;
    cam->depth = 5;
    cam->clearColor = false;
    // Bit 8 alone, mask 256: this camera draws just the objects on the strip's layer, so a new
    // child of the strip needs setLayer too.
    cam->cullingMask = 1u << kStripLayer;

    auto strip = GameObject::create("LevelSlider");
    strip->setLayer(kStripLayer);
    auto area = GameObject::create("ScrollerCollider", strip.get());
    area->setLayer(kStripLayer);
    // The tag comes from the slider's class, so the drag area and the slider share one definition
    // of the name.
    area->setTag(SliderControlHorizontal::kDragTag);
    auto box = area->addComponent<pf::BoxCollider>();
    // With the default half height of 5 the view is 10 units high, so a width of 60 spans it up to
    // an aspect of 6 to 1.
    box->size = {60, 1.6f, 0.1f};
    auto slider = strip->addComponent<SliderControlHorizontal>();
    slider->sliderpage = strip;
    slider->ScrollCamera = cam;

    GameObject::create("ScoreLoader")->addComponent<parseScoreLoaderScript>();
}

}  // namespace scenes
