#pragma once
// A stand-alone level-complete board: it plays its own sequence as soon as it
// is enabled, without the page controller. The well-done character slides in
// and out, the board's halves and buttons come in, the score and best score
// show, the earned stars light up with a sound and an effect each, and the
// power-up unlock banner is scheduled. It also offers the booster-slot notice.
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/render.h"
#include "platform/routines.h"

class LcAnim : public pf::Component {
  public:
    pf::Ref<pf::GameObject> Board1, Board2, NextBtn, ShareBtn, CloseBtn, FBButton;
    pf::Ref<pf::GameObject> Star1, Star2, Star3, Score, BestScore, Charactor, Welldone_Char, Level_no;
    pf::Ref<pf::GameObject> Booster_Popup, Booster_text;
    std::string Effect;  // the star effect's template
    pf::Ref<pf::GameObject> StarEff_1_posi, StarEff_2_posi, StarEff_3_posi, Effect_posi;
    pf::Ref<pf::GameObject> boosterunlock, boostername, boosternametxt, boosternametxt2;
    pf::Ref<pf::GameObject> lolipop_pwr, chacoplus_pwr, grid_pwr, magic_pwr, swap_pwr, blackbg;
    std::vector<int> High_Score;
    pf::Color cc{1, 1, 1, 1};

    pf::Vec3 Board1_pos{0, 2.65f, 0}, Board2_pos{0, -2.77f, 0};
    pf::Vec3 NextBtn_pos{-1.428746f, 0, 0}, ShareBtn_pos{1.249379f, 0, 0}, CloseBtn_pos{0, 5.199342f, 0};
    pf::Vec3 Star1_Scale{0.855f, 0.855f, 0.855f}, Star2_Scale{1, 1, 1}, Star3_Scale{0.855f, 0.855f, 0.855f};

    static constexpr const char* booster1_unlock = "booster1unlock";
    static constexpr const char* booster2_unlock = "booster2unlock";
    static constexpr const char* booster3_unlock = "booster3unlock";

    void awake() override;
    void onEnable() override;

    void AfterWelldone();
    void Anim();
    void ShowScore();
    void ShowStars2();
    void ShowStars3();
    void StarEffect();
    void SetHighScoresOnUpdate();
    void checkUnlock();
    void showUnlockPower();
    void hideUnlockPower();
    void playbgsndfun();
    void BoosterUnlockPopup();
    void Delayadd() {}
    void ShowTransparentBG() {}
    pf::Routine HandleFBScroller();

    PF_METHODS(LcAnim, pf::Component, PF_M(LcAnim, AfterWelldone), PF_M(LcAnim, Anim),
               PF_M(LcAnim, ShowScore), PF_M(LcAnim, ShowStars2), PF_M(LcAnim, ShowStars3),
               PF_M(LcAnim, StarEffect), PF_M(LcAnim, SetHighScoresOnUpdate), PF_M(LcAnim, checkUnlock),
               PF_M(LcAnim, showUnlockPower), PF_M(LcAnim, hideUnlockPower), PF_M(LcAnim, playbgsndfun),
               PF_M(LcAnim, BoosterUnlockPopup), PF_M(LcAnim, Delayadd), PF_M(LcAnim, ShowTransparentBG))

  private:
    void lightStar(const pf::Ref<pf::GameObject>& star, const pf::Vec3& scale,
                   const pf::Ref<pf::GameObject>& place, int clip, const char* next);
    int level_ = 0;
    bool started_ = false;
};
