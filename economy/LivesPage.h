#pragma once
// The lives shown on the map and its get-more-lives page: a display of the
// count and of the time to the next life ("MM : SS", "Full" with all five),
// and the refill of all lives for coins.
#include <vector>

#include "platform/core.h"
#include "platform/render.h"

class UpdateLives : public pf::Component {
  public:
    bool isText = true;  // overlay labels, not in-scene text
    std::vector<pf::Ref<pf::GameObject>> TimerTexts;
    std::vector<pf::Ref<pf::GameObject>> LivesTexts;
    std::vector<pf::Ref<pf::TextLabel>> setTexts, SetGUILivesTexts;
    std::vector<pf::Ref<pf::TextLabel>> setTextMeshes, SetLivesTextMeshes;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void HandleUpdateLivesTextEvent(int lives);
    void UpdateTimerTextsEventHandler(int totalseconds);

  private:
    int timerToken_ = 0, livesToken_ = 0;
};

// The refill offer: all five lives for coins, when at least one is missing.
class RefillLives : public pf::Component {
  public:
    void onPointerDown() override;
};

// Two buttons of the lives page that were never given a job: they take
// presses and do nothing, so a page that holds them stays inert.
class Buttonminus : public pf::Component {
  public:
    void start() override {}
    void onPointerDown() override {}
};

class Buttonplus : public pf::Component {
  public:
    void start() override {}
    void onPointerDown() override {}
};
