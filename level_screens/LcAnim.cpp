/*
 * Plays a level's result as one timed chain that starts by itself the first time the component is
 * enabled. Enabling stores a better score and starts the first slide; after that a stage names its
 * successor as a string, given to a tween's end or to a delayed invoke, so a renamed stage must
 * also change in the class's method table and at its callers. The level number and best scores are
 * read at the start and kept in members for the later stages. Scene objects are optional: a null
 * reference skips its step. The power-up texts and the player-data services come from
 * PopUpNavigator.
 */
#include "level_screens/LcAnim.h"

#include <algorithm>
#include <climits>

#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/bar.h"
#include "levels/WinningConditions.h"
#include "platform/anim.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "screen_services/FadeImage.h"
#include "screen_services/RPlayer.h"

using pf::Ease;
using pf::GameObject;
using pf::Ref;
namespace tw = pf::tween;

namespace {
void setActive(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
void animatorOn(const Ref<GameObject>& o, bool on) {
    if (!o) return;
    if (auto a = o->getComponent<pf::Animator>()) a->setEnabled(on);
}
void setText(const Ref<GameObject>& o, const std::string& t) {
    if (!o) return;
    if (auto l = o->getComponent<pf::TextLabel>()) l->text = t;
}
void tint(const Ref<GameObject>& o, pf::Color c) {
    if (!o) return;
    if (auto r = o->getComponent<pf::SpriteRenderer>()) r->color = c;
}
tw::Builder localMove(const Ref<GameObject>& o) {
    auto b = tw::moveTo(o);
    b.local();
    return b;
}
}  // namespace

// The scene-change cover goes when the board is created (releasing unused
// assets has no counterpart here).
void LcAnim::awake() { FadeImage::SetFadeIfAny(false); }

// started_ is never cleared, so disabling and re-enabling the board neither replays the sequence
// nor compares the score again. The level number is taken here once; later stages use level_ even
// if the navigator's level changes meanwhile.
void LcAnim::onEnable() {
    if (started_) return;
    started_ = true;
    level_ = PopUpNavigator::currentLevelNo();
    if (auto shuffle = pf::findIncludingInactive("ShuffleAnimation"))
        shuffle->transform().setLocalScale({0, 0, 0});
    // The banner stays off until showUnlockPower switches it on, which happens only if checkUnlock
    // finds something to announce.
    setActive(boosterunlock, false);
    animatorOn(Welldone_Char, false);
    // The end of this one-second slide calls AfterWelldone, which in turn schedules Anim, so the
    // rest of the board waits for it.
    if (Welldone_Char)
        localMove(Welldone_Char)
            .xyz({-0.9f, 1, -5})
            .time(1)
            .ease(Ease::EaseInOutBack)
            .onComplete("AfterWelldone", object());

    // The best score, raised only by a won level with a level loop and a level.
    High_Score = pf::prefs::getIntArray(StoreManager::BEST_SCORES, PopUpNavigator::levelCount(), 0);
    const bool won = WinningConditions::islevelfinish;
    if (KRVUtils::gm && level_ >= 1 && won) {
        // Grows the array first, so that the index level_ - 1 exists. With 3 stored scores, 50
        // levels and level 7 won, index 6 would otherwise fail the bounds check below and the
        // score would be dropped.
        SetHighScoresOnUpdate();
        // The score is 64-bit but the array holds ints: 3,000,000,000 is stored as INT_MAX, and a
        // negative score becomes 0, which cannot beat a stored 0.
        const std::int64_t score = std::clamp<std::int64_t>(KRVUtils::gm->score, 0, INT_MAX);
        const size_t i = static_cast<size_t>(level_ - 1);
        if (i < High_Score.size() && score > High_Score[i]) {
            High_Score[i] = static_cast<int>(score);
            pf::prefs::setIntArray(StoreManager::BEST_SCORES, High_Score);
            // Reading the array back keeps the member equal to what the preferences hold;
            // ShowScore takes the best score from it.
            High_Score = pf::prefs::getIntArray(StoreManager::BEST_SCORES);
        }
    }

    setActive(Booster_Popup, false);
    // cc starts as opaque white, so clearing its alpha makes the stars invisible without switching
    // them off. lightStar later sets cc back to full alpha.
    cc.a = 0;
    animatorOn(Charactor, false);
    setActive(Score, false);
    setActive(BestScore, false);
    for (auto* s : {&Star1, &Star2, &Star3}) tint(*s, cc);
    RPlayer::PlayClipIfAny(0, RPlayer::kDelay);
    RPlayer::PlaySource3ClipIfAny(0, RPlayer::kDelay);
    RPlayer::PlaySource4ClipIfAny(0, RPlayer::kDelay);
    invoke("playbgsndfun", 3);
    setText(Level_no, "Level " + std::to_string(level_));
}

void LcAnim::AfterWelldone() {
    animatorOn(Welldone_Char, true);
    if (Welldone_Char)
        localMove(Welldone_Char)
            .xyz({-0.9f, -40, -5})
            .time(1)
            .delay(1)
            .ease(Ease::EaseInOutBack)
            .onComplete("Anim2");
    invoke("Anim", 1.3f);
}

// Works in two passes: zero-time tweens set the start state, then delayed tweens bring each piece
// in. The delays are counted from this call, so the pieces overlap instead of waiting for each
// other.
void LcAnim::Anim() {
    for (auto* o : {&NextBtn, &ShareBtn, &Charactor, &CloseBtn, &Score, &BestScore})
        if (*o) tw::fadeTo(*o).alpha(0).time(0);
    // The buttons start at zero width but full height, so they open sideways; the scores and the
    // character below start at zero in both directions.
    for (auto* o : {&NextBtn, &ShareBtn, &CloseBtn})
        if (*o) tw::scaleTo(*o).xy(0, 1).time(0);
    for (auto* o : {&Score, &BestScore, &Charactor})
        if (*o) tw::scaleTo(*o).xy(0, 0).time(0);
    if (Score) Score->transform().setLocalPositionX(0.07111039f);
    if (BestScore) BestScore->transform().setLocalPositionX(0.3461368f);
    const float s = 0.08107963f;
    if (Charactor) {
        // Undoes the fade and the zero scale given to the character just above, so it shows at
        // once instead of with a delayed tween.
        tw::fadeTo(Charactor).alpha(1).time(0);
        tw::scaleTo(Charactor).xyz({1.23f, 1.23f, 1.23f}).time(0).ease(Ease::EaseOutElastic);
    }
    if (Board2) localMove(Board2).y(Board2_pos.y).time(0.5f).delay(0.01f).ease(Ease::EaseInOutBack);
    if (Board1) localMove(Board1).y(Board1_pos.y).time(0.5f).delay(0.2f).ease(Ease::EaseInOutBack);
    if (NextBtn) localMove(NextBtn).x(NextBtn_pos.x).time(0).delay(0.2f);
    if (ShareBtn) localMove(ShareBtn).x(ShareBtn_pos.x).time(0).delay(0.2f);
    if (CloseBtn) localMove(CloseBtn).y(CloseBtn_pos.y).time(0.8f).delay(0.4f).ease(Ease::EaseInOutBack);
    if (NextBtn) tw::fadeTo(NextBtn).alpha(1).time(0.5f).delay(0.9f);
    if (FBButton) localMove(FBButton).x(0).time(0.5f).delay(1);
    if (ShareBtn) tw::fadeTo(ShareBtn).alpha(1).time(0.5f).delay(1);
    if (NextBtn) tw::scaleTo(NextBtn).xy(1, 1).time(0.5f).delay(1).ease(Ease::EaseOutElastic);
    if (CloseBtn) tw::fadeTo(CloseBtn).alpha(1).time(0.5f).delay(1.2f);
    if (ShareBtn) tw::scaleTo(ShareBtn).xy(1, 1).time(0.5f).delay(1.2f).ease(Ease::EaseOutElastic);
    // The close button's scaling is the last tween to end, at 1.4 + 0.5 = 1.9 seconds, so its end
    // starts the score stage. The fallback uses the same 1.9 seconds; change both together.
    if (CloseBtn)
        tw::scaleTo(CloseBtn)
            .xy(1, 1)
            .time(0.5f)
            .delay(1.4f)
            .ease(Ease::EaseOutElastic)
            .onComplete("ShowScore", object());
    else
        invoke("ShowScore", 1.9f);  // no close button: the score shows when it would have
    if (Score) tw::fadeTo(Score).alpha(1).time(0.5f).delay(1.6f);
    if (BestScore) tw::fadeTo(BestScore).alpha(1).time(0.5f).delay(1.7f);
    if (Score) tw::scaleTo(Score).xy(s, s).time(0.5f).delay(1.7f).ease(Ease::EaseOutElastic);
    if (BestScore) tw::scaleTo(BestScore).xy(s, s).time(0.5f).delay(1.8f).ease(Ease::EaseOutElastic);
    // Called here, the unlock check runs at the start of the board's entrance, and its banner
    // follows five seconds later.
    checkUnlock();
}

// Lights one star and passes control on: the end of the growing tween calls the method named by
// next, or nothing when next is null, as for the third star. The callback hangs on the star's own
// tween, so a missing star object also ends the chain.
void LcAnim::lightStar(const Ref<GameObject>& star, const pf::Vec3& scale, const Ref<GameObject>& place,
                       int clip, const char* next) {
    RPlayer::PlayClipIfAny(clip, RPlayer::kDelay);
    if (star) {
        auto grow = tw::scaleTo(star);
        grow.xyz(scale).time(0.3f).ease(Ease::EaseOutSine);
        if (next) grow.onComplete(next, object());
    }
    cc = {1, 1, 1, 1};
    tint(star, cc);
    // invoke carries just a method name and a delay, so the place for the effect is handed to
    // StarEffect through this member, which is read when the call fires.
    Effect_posi = place;
    invoke("StarEffect", 0.3f);
}

// Fills in both texts and starts the star chain. The best score comes from High_Score, which
// onEnable has already raised if this win beat it, so the two texts match after a new record.
void LcAnim::ShowScore() {
    setActive(Score, true);
    setActive(BestScore, true);
    setText(Score, std::to_string(KRVUtils::gm ? KRVUtils::gm->score : 0));
    // Without a valid level the index becomes SIZE_MAX, which fails the size check on the next
    // line and gives a best score of 0.
    const size_t i = level_ >= 1 ? static_cast<size_t>(level_ - 1) : SIZE_MAX;
    const int best = i < High_Score.size() ? High_Score[i] : 0;
    setText(BestScore, std::to_string(best));
    animatorOn(Charactor, true);
    if (bar::StarCount >= 1) lightStar(Star1, Star1_Scale, StarEff_1_posi, 1, "ShowStars2");
    auto& services = PopUpNavigator::services;
    // Sends the best score, not the score just made, under a key such as "level7".
    if (services.saveUserData && level_ >= 1) services.saveUserData("level" + std::to_string(level_), best);
    if (services.loadFriendsScores) {
        if (services.setFriendsStripY) services.setFriendsStripY(0.5f);
        services.loadFriendsScores(level_);
    }
}

void LcAnim::ShowStars2() {
    if (bar::StarCount >= 2) lightStar(Star2, Star2_Scale, StarEff_2_posi, 2, "ShowStars3");
    invoke("Delayadd", 1);
}

void LcAnim::ShowStars3() {
    if (bar::StarCount == 3) lightStar(Star3, Star3_Scale, StarEff_3_posi, 3, nullptr);
}

// Places a copy of the template with the position and rotation of the place left by lightStar; an
// empty template name or a missing place gives no effect.
void LcAnim::StarEffect() {
    if (Effect.empty() || !Effect_posi) return;
    pf::instantiate(Effect, Effect_posi->transform().position(), Effect_posi->transform().eulerAngles());
}

// Pads the best scores with zeros up to the larger of the level count and the current level, then
// saves and reloads them. A longer array is left alone, so no stored score is cut off. The early
// return also guarantees that the copy below fits.
void LcAnim::SetHighScoresOnUpdate() {
    const int n = std::max(PopUpNavigator::levelCount(), level_);
    if (static_cast<int>(High_Score.size()) > n) return;
    std::vector<int> grown(static_cast<size_t>(n), 0);
    std::copy(High_Score.begin(), High_Score.end(), grown.begin());
    pf::prefs::setIntArray(StoreManager::BEST_SCORES, grown);
    High_Score = pf::prefs::getIntArray(StoreManager::BEST_SCORES);
}

void LcAnim::checkUnlock() {
    // The order is a contract: the picture number from unlockFor is a row number in its table, so
    // index 3 must be the magic picture in both places.
    const Ref<GameObject> pictures[] = {lolipop_pwr, chacoplus_pwr, grid_pwr, magic_pwr, swap_pwr};
    for (const auto& p : pictures) setActive(p, false);
    const PopUpNavigator::Unlock* u = PopUpNavigator::unlockFor(level_);
    if (!u || pf::prefs::getInt(u->flag, 0) != 0) return;
    // The flag is set before the banner appears, so leaving during the five-second wait still
    // counts as announced. PopUpNavigator::checkUnlock uses the same flags, so an unlock announced
    // there is not repeated here.
    pf::prefs::setInt(u->flag, 1);
    setText(boostername, u->name);
    setText(boosternametxt, u->line1);
    setText(boosternametxt2, u->line2);
    setActive(pictures[u->picture], true);
    invoke("showUnlockPower", 5);
}

// The banner starts to move after 0.1 seconds and arrives at 0.9; hideUnlockPower is called at 5
// seconds and has it out by 5.9.
void LcAnim::showUnlockPower() {
    if (!boosterunlock) return;
    boosterunlock->setActive(true);
    if (blackbg) {
        // The zero-time fade gives the backdrop a known start at alpha 0; otherwise the delayed
        // fade would start from whatever alpha it had.
        tw::fadeTo(blackbg).alpha(0).time(0);
        tw::fadeTo(blackbg).alpha(1).time(0.6f).delay(0.5f);
    }
    localMove(boosterunlock).y(0).time(0.8f).delay(0.1f).ease(Ease::EaseInOutBack);
    startRoutine("HandleFBScroller", HandleFBScroller());
    invoke("hideUnlockPower", 5);
}

void LcAnim::hideUnlockPower() {
    if (blackbg) tw::fadeTo(blackbg).alpha(0).time(0.3f);
    if (boosterunlock) localMove(boosterunlock).y(40).time(0.8f).delay(0.1f).ease(Ease::EaseInOutBack);
}

void LcAnim::playbgsndfun() {
    if (RPlayer::obj) RPlayer::obj->PlayBgM(true);
}

// Stops the friends strip from scrolling for 5.5 seconds, then lets it scroll again. The service
// is tested again after the wait because it may have been replaced or cleared meanwhile.
pf::Routine LcAnim::HandleFBScroller() {
    auto& services = PopUpNavigator::services;
    if (services.setFriendsStripScrolling) services.setFriendsStripScrolling(false);
    co_await pf::seconds(5.5);
    if (services.setFriendsStripScrolling) services.setFriendsStripScrolling(true);
}

// Shows at most one notice per call, and only while the highest unlocked level equals a row's
// level exactly. A non-empty string under the row's key marks it as shown, so a second call at
// level 4 does nothing.
void LcAnim::BoosterUnlockPopup() {
    struct Row {
        int level;
        const char* key;
        const char* text;
    };
    static const Row rows[] = {{4, booster1_unlock, "You have unlocked\nColor Cake"},
                               {11, booster2_unlock, "You have unlocked\nHorizaltal Power"},
                               {12, booster3_unlock, "You have unlocked\nVerticle Power"}};
    const int unlocked = pf::prefs::getInt(StoreManager::levelsUnlockedStr, 1);
    for (const auto& r : rows) {
        if (r.level != unlocked || !pf::prefs::getString(r.key, "").empty()) continue;
        pf::prefs::setString(r.key, "boosterunlocked");
        setActive(Booster_Popup, true);
        setText(Booster_text, r.text);
        if (Booster_Popup) {
            localMove(Booster_Popup).x(0).time(1);
            // The second move waits five seconds, so the popup arrives at 1 second, rests, and is
            // gone at 6.
            localMove(Booster_Popup).x(10).time(1).delay(5);
        }
        startRoutine("HandleFBScroller", HandleFBScroller());
        return;
    }
}
