// The level-complete page of the page controller: saves the level's result, shows
// the stars and the best score, and announces a newly unlocked power-up.
#include <algorithm>
#include <climits>
#include <iterator>

#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "level_screens/PageMoves.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/bar.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"
#include "screen_services/UIResolutionSet.h"

using pf::Ease;
using pf::GameObject;
using pf::Ref;
namespace tw = pf::tween;
using pagemoves::findAny;

namespace {
// One power-up announcement. flag is the preferences key that turns from 0 to 1 once the unlock is
// announced. picture is a pointer to a member, so this constant table can name a field of
// whichever navigator object reads it, before any such object exists.
struct UnlockRow {
    int level;
    const char* flag;
    Ref<GameObject> PopUpNavigator::*picture;
    const char* name;
    const char* line1;
    const char* line2;
};
// The row order matters outside this table: unlockFor returns the row number as the picture
// number, and LcAnim::checkUnlock uses it as an index into its own array. Add or move a row in
// both places.
const UnlockRow kUnlocks[] = {
    {StoreManager::LOLIPOP_UNLOCK_LVL, StoreManager::LOLIPOP_UNLOCK_LVL_STR, &PopUpNavigator::lolipop_pwr,
     "Dolcet Popper", "Pops one dolcet ...", "... from the board"},
    {StoreManager::CHACOPLUS_UNLOCK_LVL, StoreManager::CHACOPLUS_UNLOCK_LVL_STR,
     &PopUpNavigator::chacoplus_pwr, "Criss Cross Cutters", "Clears one row and",
     "one column full of dolcets"},
    {StoreManager::GRID_UNLOCK_LVL, StoreManager::GRID_UNLOCK_LVL_STR, &PopUpNavigator::grid_pwr,
     "Flavour Bomb ", "Explodes to clear !", "... nearby dolcets"},
    {StoreManager::MAGIC_UNLOCK_LVL, StoreManager::MAGIC_UNLOCK_LVL_STR, &PopUpNavigator::magic_pwr,
     "Color Cake", "Removes all dolcets of", "one color from the board"},
    {StoreManager::SWAP_UNLOCK_LVL, StoreManager::SWAP_UNLOCK_LVL_STR, &PopUpNavigator::swap_pwr,
     "Oven Mittens", "Helps to make...", "... one free swap"},
};
}  // namespace

// The limits are inclusive: 60 gives three stars, 59.9 and 35 give two, 34.9 gives one. The result
// is never 0, so a finished level is saved with at least one star.
int PopUpNavigator::starsForBar(float barDisplay) {
    if (barDisplay >= 60) return 3;
    if (barDisplay >= 35) return 2;
    return 1;
}

// Keeps one digit per level and only raises it. With "31", level 4, 2 stars and length 5, the
// string is padded to "31000" and becomes "31020"; a later result of 1 star leaves the 2 in place.
// A level below 1 returns the string unchanged.
std::string PopUpNavigator::raisedStars(std::string stored, int level, int stars, int length) {
    if (level < 1) return stored;
    // Taking the larger of the two keeps the index level - 1 inside the string even when the level
    // lies beyond the given length.
    const size_t need = static_cast<size_t>(std::max(length, level));
    if (stored.size() < need) stored.append(need - stored.size(), '0');
    char& c = stored[static_cast<size_t>(level - 1)];
    // A character outside 0 to 3 counts as no stars and is replaced by '0', so the entry ends up a
    // valid digit even when stars is 0.
    const int d = (c >= '0' && c <= '3') ? c - '0' : 0;
    if (c < '0' || c > '3') c = '0';
    // Three stars can overwrite anything, since no digit is higher; the lower results first check
    // that the stored digit is smaller.
    if (stars >= 3)
        c = '3';
    else if (stars == 2 && d <= 1)
        c = '2';
    else if (stars == 1 && d == 0)
        c = '1';
    return stored;
}

// Finds the table row for a level, or null when the level unlocks nothing. The caller gets a
// pointer, so the rows are static and stay valid after the return; a repeated call rewrites the
// same row with the same values. This is how LcAnim gets at the table, which is private to this
// source.
const PopUpNavigator::Unlock* PopUpNavigator::unlockFor(int level) {
    static Unlock rows[std::size(kUnlocks)];
    for (size_t k = 0; k < std::size(kUnlocks); ++k) {
        if (kUnlocks[k].level != level) continue;
        rows[k] = {kUnlocks[k].flag, static_cast<int>(k), kUnlocks[k].name, kUnlocks[k].line1,
                   kUnlocks[k].line2};
        return &rows[k];
    }
    return nullptr;
}

namespace {
// The best-score array with one entry per level (and for the level just won), grown
// with zeros; a longer one is left as it is.
std::vector<int> grownScores(std::vector<int> scores, int level) {
    // The level just won may lie beyond the level count; the larger number gives it an entry too.
    const int n = std::max(PopUpNavigator::levelCount(), level);
    if (static_cast<int>(scores.size()) <= n) scores.resize(static_cast<size_t>(n), 0);
    return scores;
}
}  // namespace

// Writes the stars, the best score and the unlocked level as one group through writeAll, and
// returns false for a level below 1 before touching the preferences. Stars and scores are only
// ever raised, so saving the same win twice, first when it is decided and again with the final
// score, does no harm.
bool PopUpNavigator::saveLevelResult(int level, int stars, std::int64_t score) {
    if (level < 1) return false;
    return pf::prefs::writeAll([&] {
        const std::string stored =
            StoreManager::starsDigits(pf::prefs::getString(StoreManager::levelstarsStr, ""));
        bool ok = pf::prefs::setString(StoreManager::levelstarsStr,
                                       raisedStars(stored, level, stars, levelCount()));
        std::vector<int> best =
            grownScores(pf::prefs::getIntArray(StoreManager::BEST_SCORES, levelCount(), 0), level);
        const size_t i = static_cast<size_t>(level - 1);
        // The array holds ints, so the 64-bit score is cut to the range 0 to INT_MAX before it is
        // compared; a plain cast could turn a huge score into a negative one.
        const int clamped = static_cast<int>(std::clamp<std::int64_t>(score, 0, INT_MAX));
        if (i < best.size() && clamped > best[i]) best[i] = clamped;
        // The write stands to the left of &&, so it still runs after an earlier one has failed;
        // swapping the operands would skip it.
        ok = pf::prefs::setIntArray(StoreManager::BEST_SCORES, best) && ok;
        // The unlock goes by the parser's current level, not by the level argument. Winning level
        // 7 with 7 unlocked stores 8; replaying level 3 then changes nothing, because 3 is below
        // 8.
        const int won = VeskLevelParserXML::currentLevel;
        if (won >= 1 && won >= pf::prefs::getInt(StoreManager::levelsUnlockedStr, 1))
            ok = pf::prefs::setInt(StoreManager::levelsUnlockedStr, won + 1) && ok;
        return ok;
    });
}

// Opens the page in a fixed order: save the result, hide the other pages, fill in the texts, then
// start the tweens. Saving comes before High_Score is loaded, so the best score shown already
// includes this win. Stars and player-data calls are left to ShowScore, which runs 0.8 seconds
// later.
void PopUpNavigator::ShowLeveComplete() {
    const int level = currentLevelNo();
    // Saving happens once per level scene: a re-open only shows the page again. The
    // win was saved when it was decided; this raises it by the final score.
    if (level < 1) pf::log::error("level complete without a chosen level; nothing saved");
    // resultSaved_ guards just the save; the texts and tweens below run again each time the page
    // is opened.
    if (!resultSaved_ && level >= 1) {
        saveLevelResult(level, starsForBar(bar::barDisplay), KRVUtils::gm ? KRVUtils::gm->score : 0);
        resultSaved_ = true;
    }
    record("ShowLeveComplete");
    HideAllPages();
    // 1 marks a completed level; ShowLevelFail sets 2.
    levelEndState = 1;
    if (levelCompleteShield) levelCompleteShield->setActive(true);
    setInSight(headUpRow, false);
    updateTutorialSight();

    High_Score = pf::prefs::getIntArray(StoreManager::BEST_SCORES, levelCount(), 0);
    invoke("playbgsndfun", 3);

    const std::int64_t shownScore = KRVUtils::gm ? KRVUtils::gm->score : 0;
    // A level below 1 gives SIZE_MAX, which fails the size check and shows a best score of 0
    // instead of reading outside the array.
    const size_t i = level >= 1 ? static_cast<size_t>(level - 1) : SIZE_MAX;
    const int best = i < High_Score.size() ? High_Score[i] : 0;
    setText(LEVEL_NO, "Level " + std::to_string(level));
    setText(Yours_score, std::to_string(shownScore));
    setText(Best_score, std::to_string(best));
    // The height -4.6 is that of the page's goal strip built in buildLevelComplete, so the list
    // lands on the strip; moving one means moving the other.
    seatGoalList({-2.9f, -4.6f, -10});

    // The backdrop's width and the close button's place and size are scaled by this factor; the
    // other targets are fixed numbers in the frame's space.
    const float M = UIResolutionSet::Multiplier;
    auto move = [](const Ref<GameObject>& o) -> tw::Builder {
        auto b = tw::moveTo(o);
        b.local();
        return b;
    };
    // This fade only raises alpha to 1, so the text must already be transparent for the fade to be
    // seen.
    auto fade = [](const Ref<GameObject>& o, float time, float delay) {
        if (o) tw::fadeTo(o).alpha(1).time(time).delay(delay);
    };
    // The backdrop is built off to the side with an x scale of 0.3, so it has to slide and widen
    // together; only x is scaled, and its height stays as built.
    if (LevelCompleteBg) {
        move(LevelCompleteBg).x(0).time(0.4f).ease(Ease::Spring);
        tw::scaleTo(LevelCompleteBg).x(3.4f * M).time(0.3f).ease(Ease::Linear);
    }
    if (LEVEL_NO) move(LEVEL_NO).y(17.5f).time(0.4f).delay(0.3f).ease(Ease::Spring);
    if (auto o = findAny("passedTxt")) move(o).y(15).time(0.4f).delay(0.5f).ease(Ease::Spring);
    if (auto o = findAny("LCtargetCollectionStrip"))
        tw::scaleTo(o).y(3.4f).time(0.3f).delay(0.7f).ease(Ease::Spring);
    fade(Yours_score_tittle, 0.5f, 0.7f);
    if (auto o = findAny("highScoreStrip")) tw::scaleTo(o).x(3.4f).time(0.3f).delay(0.8f).ease(Ease::Linear);
    if (levelEndTargetHolder)
        tw::scaleTo(levelEndTargetHolder).xy(1, 1).time(0.3f).delay(0.8f).ease(Ease::Spring);
    if (Next_button) move(Next_button).x(-5).time(0.4f).delay(0.8f).ease(Ease::EaseOutBounce);
    if (FB_Share) move(FB_Share).x(5).time(0.4f).delay(0.8f).ease(Ease::EaseOutBounce);
    if (LC_Close) move(LC_Close).x(12.295f * M).time(0.4f).delay(0.8f).ease(Ease::EaseOutBounce);
    fade(Yours_score, 0.5f, 0.9f);
    fade(Best_score_tittle, 0.4f, 1.0f);
    if (auto o = findAny("LC_FBBox")) move(o).y(-15.1f).time(0.4f).delay(1.0f).ease(Ease::Spring);
    if (auto o = findAny("LC_FB_BuddiesTxt"))
        tw::scaleTo(o).y(3.13f).time(0.5f).delay(1.0f).ease(Ease::EaseOutBounce);
    if (FB_BT) move(FB_BT).y(-16).time(0.4f).delay(1.0f).ease(Ease::Spring);
    // The close button is built off the frame at zero scale, so it needs both tweens; it starts to
    // slide at 0.8 seconds and to grow at 1.0.
    if (LC_Close)
        tw::scaleTo(LC_Close).xy(3.13f * M, 3.13f * M).time(0.5f).delay(1.0f).ease(Ease::EaseOutBounce);
    fade(Best_score, 0.4f, 1.2f);
    // These three grow at the same moment, after most of the page has arrived; a null entry is
    // skipped.
    for (auto o : {findAny("awesomeBox"), awesome, findAny("LC_Rays")})
        if (o) tw::scaleTo(o).xy(3.13f, 3.13f).time(0.3f).delay(1.2f).ease(Ease::EaseOutBounce);
    if (auto rays = findAny("LC_Rays"))
        tw::rotateBy(rays).z(-1).time(20).ease(Ease::Linear).loop(pf::Loop::Loop);

    if (awesome && !LCPraisingTxt.empty()) {
        const int k = bar::StarCount >= 1 ? bar::StarCount - 1 : 0;
        // The picture follows the star count: 1 star takes the first, 3 stars the third, and 0
        // also takes the first. The upper limit keeps the index valid if the list is shorter than
        // three.
        const size_t idx = std::min(static_cast<size_t>(k), LCPraisingTxt.size() - 1);
        if (auto sr = awesome->getComponent<pf::SpriteRenderer>()) sr->sprite = LCPraisingTxt[idx];
    }
    checkUnlock();
    invoke("ShowScore", 0.8f);
}

// Works on the High_Score member, so it must be loaded first: the padded array is written over the
// stored one, and a stale member would replace newer scores. An array already longer than needed
// returns early and is not written.
void PopUpNavigator::SetHighScoresOnUpdate() {
    // Long enough for every level on the map and for the level just won.
    const int n = std::max(levelCount(), currentLevelNo());
    if (static_cast<int>(High_Score.size()) > n) return;
    pf::prefs::setIntArray(StoreManager::BEST_SCORES, grownScores(High_Score, currentLevelNo()));
    High_Score = pf::prefs::getIntArray(StoreManager::BEST_SCORES);
}

// Announces a power-up the first time its level is completed. The pictures are all hidden first
// because they share one place on the banner and would overlap. A flag already set ends the method
// with none of them shown.
void PopUpNavigator::checkUnlock() {
    for (const auto& row : kUnlocks)
        if (auto& pic = this->*row.picture) pic->setActive(false);
    const int level = currentLevelNo();
    for (const auto& row : kUnlocks) {
        if (row.level != level) continue;
        if (pf::prefs::getInt(row.flag, 0) != 0) return;
        // Marks the unlock before the banner is due, so reopening the page or leaving within the
        // five seconds does not announce it again.
        pf::prefs::setInt(row.flag, 1);
        setText(boostername, row.name);
        setText(boosternametxt, row.line1);
        setText(boosternametxt2, row.line2);
        if (auto& pic = this->*row.picture) pic->setActive(true);
        invoke("showUnlockPower", 5);
        return;
    }
}

// Brings in one star, and the end of its growth calls the method named by next; a null next ends
// the chain. The link is the star's tween, so without a star object the following ones are not
// reached.
void PopUpNavigator::showStar(const Ref<GameObject>& star, const Ref<GameObject>& place, int clip,
                              const char* next) {
    RPlayer::PlaySource5ClipIfAny(clip, RPlayer::kDelay);
    if (star) {
        tw::fadeTo(star).alpha(1).time(0.2f);
        auto grow = tw::scaleTo(star);
        grow.xy(3.13f, 3.13f).time(0.3f).ease(Ease::EaseOutSine);
        if (next) grow.onComplete(next, object());
    }
    // StarEffect is called by name without arguments, so it learns the place from this member when
    // it fires 0.3 seconds later.
    Effect_posi = place;
    invoke("StarEffect", 0.3f);
}

// Starts the star chain and passes the result to the services that are set. It reads High_Score as
// loaded by ShowLeveComplete, so it must not run before it. The value sent is the best score,
// under a key such as "level7".
void PopUpNavigator::ShowScore() {
    if (bar::StarCount >= 1) showStar(star1, StarEff_1_posi, 2, "ShowStars2");
    const int level = currentLevelNo();
    const size_t i = level >= 1 ? static_cast<size_t>(level - 1) : SIZE_MAX;
    const int best = i < High_Score.size() ? High_Score[i] : 0;
    if (services.saveUserData && level >= 1) services.saveUserData("level" + std::to_string(level), best);
    if (services.loadFriendsScores) {
        if (services.setFriendsStripY) services.setFriendsStripY(-1.6f);
        services.loadFriendsScores(level);
    }
}

// Called when the first star has grown, about 0.3 seconds after it started; the same step leads
// from here to the third star.
void PopUpNavigator::ShowStars2() {
    if (bar::StarCount >= 2) showStar(star2, StarEff_2_posi, 3, "ShowStars3");
    invoke("Delayadd", 1);
}

void PopUpNavigator::ShowStars3() {
    if (bar::StarCount == 3) showStar(star3, StarEff_3_posi, 4, nullptr);
}

void PopUpNavigator::playbgsndfun() {
    if (RPlayer::obj) RPlayer::obj->PlayBgM(true);
}

void PopUpNavigator::showUnlockPower() {
    if (!boosterunlock) return;
    boosterunlock->setActive(true);
    if (blackbg) {
        // Sets the backdrop to alpha 0 at once, so the delayed fade starts from transparent even
        // if an earlier banner left it visible.
        tw::fadeTo(blackbg).alpha(0).time(0);
        tw::fadeTo(blackbg).alpha(1).time(0.6f).delay(0.5f);
    }
    tw::moveTo(boosterunlock).local().y(0).time(0.8f).delay(0.1f).ease(Ease::EaseInOutBack);
    startRoutine("HandleFBScroller", HandleFBScroller());
    // Counted from the same moment as the slide in: the banner arrives at 0.9 seconds, starts back
    // at 5.1 and is out at 5.9.
    invoke("hideUnlockPower", 5);
}

// The height 50 is where buildLevelComplete parks the banner, above the frame, so it returns to
// its waiting place. It is moved away, not switched off.
void PopUpNavigator::hideUnlockPower() {
    if (blackbg) tw::fadeTo(blackbg).alpha(0).time(0.3f);
    if (boosterunlock)
        tw::moveTo(boosterunlock).local().y(50).time(0.8f).delay(0.1f).ease(Ease::EaseInOutBack);
}

// Holds the friends strip still for 5.5 seconds while the banner is up. The service is checked
// again after the wait, since it can be cleared in the meantime.
pf::Routine PopUpNavigator::HandleFBScroller() {
    if (services.setFriendsStripScrolling) services.setFriendsStripScrolling(false);
    co_await pf::seconds(5.5);
    if (services.setFriendsStripScrolling) services.setFriendsStripScrolling(true);
}

// Brings the stars in by fixed delays instead of the chained callbacks of showStar, so a missing
// star does not hold up the others. By these delays the second star comes first, at 0.8 seconds,
// then the first at 1.2 and the third at 1.6.
void PopUpNavigator::DisplayStars(int) {
    const float delays[] = {1.2f, 0.8f, 1.6f};
    const Ref<GameObject> stars[] = {star1, star2, star3};
    for (int k = 0; k < 3; ++k) {
        if (!stars[k]) continue;
        tw::fadeTo(stars[k]).alpha(1).time(0.2f).delay(delays[k]);
        tw::scaleTo(stars[k]).xy(3.13f, 3.13f).time(0.4f).delay(delays[k]).ease(Ease::EaseOutBack);
    }
    for (const char* n : {"awesomeBox", "awesome", "LC_Rays"})
        if (auto o = findAny(n))
            tw::scaleTo(o).xy(3.13f, 3.13f).time(0.3f).delay(1.2f).ease(Ease::EaseOutBounce);
    if (auto rays = findAny("LC_Rays"))
        tw::rotateBy(rays).z(-1).time(20).ease(Ease::Linear).loop(pf::Loop::Loop);
}
