/*
 * Awake hides the title parts, start queues their staggered fade-ins, and update runs the text
 * line from a frame counter, independently of the tweens. The base class never schedules
 * callToMainMenu; the derived class does, and its override adds the scene load to the base's log
 * line.
 */
#include "front_end/loadingScript.h"

#include "front_end/loadState.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace {

// Fade-in order and delays of the title; the first one starts at once.
struct TitlePart {
    const char* name;
    float delay;
};
constexpr TitlePart kTitle[] = {{"titleC", 0.0f},    {"titleO1", 0.2f}, {"titleL", 0.4f},
                                {"titleO2", 0.6f},   {"titleR", 0.8f},  {"titleZwirl", 1.0f},
                                {"titleVorta", 1.2f}};
constexpr const char* kHideOrder[] = {"titleC", "titleO1",    "titleO2",   "titleL",
                                      "titleR", "titleZwirl", "titleVorta"};

}  // namespace

void initialLoadingScript::setText(const char* s) {
    if (colorigTxt) colorigTxt->text = s;
}

void initialLoadingScript::awake() {
    for (const char* n : kHideOrder)
        if (auto g = pf::find(n)) pf::tween::fadeTo(g).alpha(0).time(0.01f);
}

void initialLoadingScript::start() {
    setText("Coloring.");
    for (const auto& part : kTitle)
        if (auto g = pf::find(part.name)) {
            auto t = pf::tween::fadeTo(g);
            t.alpha(1).time(0.1f);
            if (part.delay > 0) t.delay(part.delay);
        }
    if (auto booster = pf::find("boosterImg"))
        pf::tween::rotateBy(booster).z(-2).time(20).ease(pf::Ease::Linear).loop(pf::Loop::Loop);
}

void initialLoadingScript::update() {
    // Counts frames, not seconds: 201 frames a cycle at 0.02 a step.
    count += 0.02f;
    // Below 1 no branch matches and the text stays as it was: "Coloring." from start on the first
    // pass, the bare "Coloring" set at the wrap on later ones.
    if (count >= 1 && count < 2)
        setText("Coloring.");
    else if (count >= 2 && count < 3)
        setText("Coloring..");
    else if (count >= 3 && count < 4)
        setText("Coloring...");
    else if (count > 4) {
        count = 0;
        setText("Coloring");
    }
}

void initialLoadingScript::callToMainMenu() {
    pf::log::info("--------- call to MainMenu--------------" + loadState::loadSceneValue);
}

void loadingScript::start() {
    initialLoadingScript::start();
    // The last title part finishes at 1.2 + 0.1 = 1.3 s, so a shorter wait than that would cut the
    // title off.
    invoke("callToMainMenu", 1.5f);
}

void loadingScript::callToMainMenu() {
    initialLoadingScript::callToMainMenu();
    pf::loadScene(loadState::loadSceneValue);
}
