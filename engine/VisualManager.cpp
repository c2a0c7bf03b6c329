/*
 * Writes score, remaining moves and target into the level's labels, and pops up a score label by
 * switching its scale. start looks up the combo script and launches a routine that calls
 * refreshTexts at the game's update interval until the game is over or its manager is gone.
 * HUDPopUp works out its shown scale once, at awake.
 */
#include "engine/VisualManager.h"

#include <algorithm>
#include <string>

#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/Outbound.h"

void VisualManager::start() {
    GameManager* gm = KRVUtils::gm.get();
    if (comboTxtObject.alive() && gm) {
        // The combo script is recognised by its displayCombo method, not by its type; the first
        // match is taken.
        for (auto& c : comboTxtObject->components())
            if (c->hasMethod("displayCombo")) {
                gm->comboScript = pf::Ref<pf::Component>(c);
                break;
            }
    }
    startRoutine("textRoutine", textRoutine());
    if (TargetTxtObject.alive()) TargetTxtObject->gameObject().setActive(false);
}

void VisualManager::refreshTexts() {
    GameManager* gm = KRVUtils::gm.get();
    const std::optional<int> allowed = outbound::movesAllowed();
    const std::optional<int> target = outbound::scoreToReach();
    if (!gm) return;
    if (scoreTxtObject.alive()) scoreTxtObject->text = std::to_string(gm->score);
    // Clamped at zero: 22 moves made of 20 allowed shows 0. Without a move limit the label keeps
    // its text.
    if (movesTxtObject.alive() && allowed)
        movesTxtObject->text = std::to_string(std::max(0, *allowed - gm->moves));
    if (TargetTxtObject.alive() && target) {
        TargetTxtObject->text = std::to_string(*target);
        if (*target == 0) TargetTxtObject->gameObject().setActive(false);
    }
}

pf::Routine VisualManager::textRoutine() {
    while (true) {
        // Looked up again on each pass, since the manager may go away during the wait.
        GameManager* gm = KRVUtils::gm.get();
        if (!gm || gm->gameState == GameState::GameOver) co_return;
        refreshTexts();
        co_await pf::seconds(gm->gameUpdateSpeed);
    }
}

void HUDPopUp::awake() {
    myLabel = getComponent<pf::TextLabel>();
    float s = KRVUtils::gm.isNull() ? 1.0f : KRVUtils::gm->size;
    if (myLabel.alive()) {
        myLabel->text = "123456";
        pf::Vec3 b = KRVUtils::findObjectBounds(gameObject()).size();
        // Scales the six-digit sample to a width of s: a measured width of 3 with s = 1.5 gives
        // 0.5. The 1e-7 floor keeps an empty width from dividing by zero.
        float qx = std::max(s / std::max(b.x, 1e-7f), 1e-7f);
        showSize = {qx, s / std::max(b.x, 1e-7f), s / std::max(b.z, 1e-7f)};
    }
    transform().setLocalScale(hideSize);
}

void HUDPopUp::display(int score) {
    if (myLabel.alive()) myLabel->text = "+" + std::to_string(score);
    // Ends an earlier run first, or its pending hide would cut the new score short.
    stopRoutine("showMe");
    startRoutine("showMe", showMe());
}

pf::Routine HUDPopUp::showMe() {
    transform().setLocalScale(showSize);
    co_await pf::seconds(0.4);
    transform().setLocalScale(hideSize);
}
