// The goal tracker's three displays: the in-play goal strip, the goal list of
// the pause and result pages, and the goal intro panel that opens the level.
#include <algorithm>
#include <cmath>

#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "levels/LevelVO.h"
#include "levels/NewUserHelp.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"
#include "screen_services/UIResolutionSet.h"

using pf::GameObject;
using pf::Ref;
using pf::Vec3;

namespace {
constexpr int kPlainType = 0;
constexpr int kTreasureType = 6;
// Obstacle icons: panel type and skin.
struct ObstacleIcon {
    int panel, skin;
};
// Panel type first, then the index into that type's skins. The strip, the goal list and the intro
// share these pairs, so their icons match.
constexpr ObstacleIcon kRock{4, 2}, kLock{3, 0}, kFrost{2, 0}, kBear{8, 0}, kGlass{5, 2};
}  // namespace

// ---- Helpers ---------------------------------------------------------------------

// The size s is in the parent's units, like every other number of the goal
// layout, so a display keeps its proportions at whatever scale the scene gives
// its holder. An axis the parent has squashed flat (the intro panel before its
// entrance) cannot be measured and is left out.
void WinningConditions::fitTo(GameObject& o, float s) {
    const pf::Bounds b = KRVUtils::findObjectBounds(o);
    const pf::Transform* parent = o.transform().parent();
    const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    auto inParent = [](float world, float scale) {
        return std::abs(scale) > 1e-6f ? world / std::abs(scale) : 0.0f;
    };
    // The larger side decides, so the icon fits a square of side s undistorted: under a parent
    // scaled 2, world bounds of 3.2 by 1.6 count as 1.6 by 0.8, and s = 0.8 halves the scale. The
    // tiny floor keeps the next division from hitting zero.
    const float side = std::max({inParent(b.size().x, ps.x), inParent(b.size().y, ps.y), 1e-7f});
    const float k = s / side;
    const Vec3 cur = o.transform().localScale();
    o.transform().setLocalScale({cur.x * k, cur.y * k, cur.z});
}

// Builds a new label with the template's font size, character size, colour and scale, and leaves
// the text to the caller. An empty result means that the template or the parent is gone, so
// callers test it before use.
Ref<pf::TextLabel> WinningConditions::textCopy(const Ref<GameObject>& templ, const Ref<GameObject>& parent,
                                               const std::string& name, Vec3 pos) {
    if (!templ.alive() || !parent.alive()) return {};
    auto g = GameObject::create(name, parent.get());
    auto label = g->addComponent<pf::TextLabel>();
    if (auto t = templ->getComponent<pf::TextLabel>()) {
        label->fontSize = t->fontSize;
        label->characterSize = t->characterSize;
        label->color = t->color;
        // A copy is the whole template, its scale included.
        g->transform().setLocalScale(templ->transform().localScale());
    }
    g->transform().setLocalPosition(pos);
    return label;
}

// Clones one skin of a piece type under parent, with pos in the parent's coordinates. An unknown
// type, a skin index out of range or a dead parent gives an empty result, and the goal is then
// shown without its icon.
Ref<GameObject> WinningConditions::iconCopy(int pieceType, int skin, const Ref<GameObject>& parent,
                                            Vec3 pos) {
    PieceDefinition* t = gm.alive() ? gm->pieceType(pieceType) : nullptr;
    if (!t || !parent.alive() || skin < 0 || skin >= static_cast<int>(t->skin.size())) return {};
    auto g = pf::instantiate(t->skin[static_cast<size_t>(skin)]);
    if (!g) return {};
    g->transform().setParent(&parent->transform(), false);
    g->transform().setLocalPosition(pos);
    return g;
}

Ref<GameObject> WinningConditions::panelIconCopy(int panelType, int skin, const Ref<GameObject>& parent,
                                                 Vec3 pos) {
    PanelDefinition* t = gm.alive() ? gm->panelType(panelType) : nullptr;
    if (!t || !parent.alive() || skin < 0 || skin >= static_cast<int>(t->skin.size())) return {};
    auto g = pf::instantiate(t->skin[static_cast<size_t>(skin)]);
    if (!g) return {};
    g->transform().setParent(&parent->transform(), false);
    g->transform().setLocalPosition(pos);
    return g;
}

// Starts on sprite 1, the sign for a goal not yet reached; setTick swaps in sprite 0 once it is.
// The holder must be alive, which LCTargetObjs checks before it builds the list.
Ref<GameObject> WinningConditions::tickMark(float x) {
    auto g = GameObject::create("tickMark", LCtargetObjsHolder.get());
    g->addComponent<pf::SpriteRenderer>()->sprite = targetAchTickSign[1];
    g->transform().setLocalScale({3.5f, 3.5f, 3.5f});
    g->transform().setLocalPosition({x, 1.1f, 0});
    return g;
}

void WinningConditions::setTick(const Ref<GameObject>& tick, bool reached) {
    if (!tick.alive()) return;
    if (auto s = tick->getComponent<pf::SpriteRenderer>()) s->sprite = targetAchTickSign[reached ? 0 : 1];
}

// ---- Goal count and gaps ---------------------------------------------------------

void WinningConditions::findTargetObjCount() {
    // Adds to targetObjCount and divides the three gaps in place, so it must run once per level,
    // before the displays that read them. A second run would count the goals twice and shrink the
    // gaps again.
    const LevelVO& rec = levelRecord();
    float n = targetObjCount;
    if (isScoreGame) n += 1;
    const int types = gm.alive() ? static_cast<int>(gm->pieceTypes.size()) : 0;
    const int active = gm.alive() ? gm->NumOfActiveType : 0;
    // Bounded by the defined types, the active ones and nine. The displays loop to the same bound,
    // so the types counted here are the ones they draw.
    for (int c = 0; c < std::min({types, active, 9}); ++c)
        if (numToGet[static_cast<size_t>(c)] > 0) n += 1;
    if (rec.rockCount > 0) n += 1;
    if (isTreasureGame) n += 1;
    if (rec.lockCount > 0) n += 1;
    if (rec.FrozenCount > 0) n += 1;
    if (rec.BearCount > 0) n += 1;
    if (rec.ShaddedpanelCount > 0) n += 1;
    targetObjCount = n;
    // A level without goals would divide by zero below; our level file has none.
    if (n <= 0) {
        pf::log::error("the level has no goals; the goal displays keep their gaps");
        return;
    }
    // The gap is shared out among the goals; with a score goal 1, or 2 in the goal list, comes off
    // first. A strip gap of 7 with three goals, one of them the score, becomes (7 - 1) / 3 = 2.
    if (isScoreGame) {
        gapBtwTargetObjs = (gapBtwTargetObjs - 1) / n;
        LCgapBtwTargetObjs = (LCgapBtwTargetObjs - 2) / n;
        gapBtwHintTargetObj = (gapBtwHintTargetObj - 1) / n;
    } else {
        gapBtwTargetObjs /= n;
        LCgapBtwTargetObjs /= n;
        gapBtwHintTargetObj /= n;
    }
}

// ---- In-play goal strip --------------------------------------------------------------

void WinningConditions::gapCalCulation2() {
    const float n = std::max(targetObjCount, 1.0f);
    // The count cancels out, so the gap is simply cut to 0.4 of its value: 2 becomes 0.8. It is
    // overwritten, so a further call would shrink it again.
    gapBtwTargetObjs = (gapBtwTargetObjs / n) * (0.4f * n);
    const float edge = (isScoreGame && scoreToReach >= 10000) ? -0.2f : 0.2f;
    // Centres the row on 0: three goals at a gap of 0.8 and a pieceWidth of 1.2 stand 2 apart and
    // start at -2. Then edge shifts them by 0.2, to the left for a score goal of 10000 or more,
    // else to the right.
    targetObjNxtPosX = -(n - 1) / 2 * (gapBtwTargetObjs + pieceWidth) + edge;
}

namespace {
// The counts under the icons, a little larger than the strip's texts: narrower than their icons,
// they stay readable when many goals make the strip shrink its entries to fit.
constexpr float kCountScale = 1.2f;
}  // namespace

// Fills the strip from left to right: score, piece types, obstacles, treasures. An entry is placed
// at x, which then moves on by a width and the gap. Goals the level lacks are skipped without
// moving x, so the row has no holes. findTargetObjCount must have run first, for the count and the
// gap.
void WinningConditions::setUpTypes() {
    gapCalCulation2();
    if (!placeholderPanel.alive()) {
        pf::log::error(
            "Placeholder panel missing for types... unable to create.Check winning conditions script again!");
        return;
    }
    const LevelVO& rec = levelRecord();
    const float g = gapBtwTargetObjs;
    float& x = targetObjNxtPosX;
    // With textHolder present the labels are new copies of targetTextHolder and replace the
    // members; without it the numbers go into the labels the members already hold.
    const bool copies = textHolder.alive();
    const float iconY = -(3.0f * static_cast<float>(Cy) + 0.9f), countY = -(static_cast<float>(Cy) + 2.3f);
    if (isScoreGame) {
        if (copies) {
            if (auto t = textCopy(targetTextHolder, placeholderPanel, "targetScore", {x, -1.2f, 0})) {
                t->fontSize = 100;
                // A narrower face, its capitals a fifth taller: as wide as at 0.36, read at 14 px
                // also when six goals make the strip shrink.
                t->characterSize = 0.36f * 1.2f;
                const pf::Vec3 s = t->gameObject().transform().localScale();
                t->gameObject().transform().setLocalScale({s.x * 0.8f, s.y, s.z});
                t->text = std::to_string(scoreToReach);
                targetScore = t;
            }
        } else if (targetScore.alive()) {
            targetScore->text = std::to_string(scoreToReach);
        }
        x += pieceWidth + g + (scoreToReach >= 10000 ? 0.6f : 0.3f);
    }
    if (isGetTypesGame) {
        const int types = static_cast<int>(gm->pieceTypes.size());
        for (int c = 0; c < std::min({types, gm->NumOfActiveType, 9}); ++c) {
            const size_t i = static_cast<size_t>(c);
            if (numToGet[i] <= 0) continue;
            if (auto icon = iconCopy(kPlainType, c, placeholderPanel, {x, iconY, 0})) {
                fitTo(*icon, 1.6f);
                // Piece icons go in here and obstacle icons do not. The treasure icon is added
                // last, and GoalStripFit counts on that when it takes TargetRef.back() as the
                // treasure's.
                TargetRef.push_back(icon);
            }
            if (copies)
                if (auto t = textCopy(targetTextHolder, placeholderPanel, "targetCount", {x, countY, 0})) {
                    t->characterSize *= kCountScale;
                    desc[i] = t;
                }
            if (desc[i].alive()) desc[i]->text = std::to_string(numToGet[i]);
            x += pieceWidth + g;
        }
    }
    // text is taken by reference, so a fresh copy takes the member's place. These entries advance
    // by a fixed 1.5 instead of pieceWidth.
    auto obstacle = [&](int counter, ObstacleIcon ic, Ref<pf::TextLabel>& text) {
        if (counter <= 0) return;
        if (auto icon = panelIconCopy(ic.panel, ic.skin, placeholderPanel, {x, iconY, 0})) fitTo(*icon, 1.3f);
        if (copies)
            if (auto t = textCopy(targetTextHolder, placeholderPanel, "targetCount", {x, countY, 0})) {
                t->characterSize *= kCountScale;
                text = t;
            }
        setCountText(text, counter);
        x += 1.5f + g;
    };
    obstacle(rec.rockCount, kRock, RockCountText);
    obstacle(rec.lockCount, kLock, LockCountText);
    obstacle(rec.FrozenCount, kFrost, FrozenCountText);
    obstacle(rec.BearCount, kBear, BearCountText);
    obstacle(rec.ShaddedpanelCount, kGlass, ShadedPanelText);
    if (isTreasureGame) {
        if (auto icon = iconCopy(kTreasureType, 0, placeholderPanel, {x, iconY, 0})) {
            fitTo(*icon, 1.4f);
            TargetRef.push_back(icon);
            // A world position; GoalStripFit sets it again once it has scaled and moved the strip.
            treasurepos = icon->transform().position();
        }
        if (treasureText.alive()) {
            // This label is moved into the strip rather than copied. It shows what is still to
            // collect: 3 treasures with 1 collected read 2.
            treasureText->gameObject().transform().setParent(&placeholderPanel->transform(), false);
            treasureText->gameObject().transform().setLocalPosition({x, countY, 0});
            treasureText->text = std::to_string(numOfTreasures - treasuresCollected);
        }
        x += 1.5f + g;
    }
}

// ---- Goal list -----------------------------------------------------------------------

void WinningConditions::LCTargetObjs() {
    if (!LCtargetObjsHolder.alive()) {
        pf::log::error(
            "LCtargetObjHolder panel missing for types... unable to create.Check winning conditions script "
            "again!");
        return;
    }
    const LevelVO& rec = levelRecord();
    const float n = targetObjCount;
    // Centres the row close to 3, since an entry moves x by 1.5 plus the gap, about twice the
    // bracket. Three goals at a gap of 0.5 start at 3 - 2 * 1.01 = 0.98 and stand at 0.98, 2.98
    // and 4.98. The extra width of a score entry is not part of this.
    float x = 3 - (n - 1) * (LCgapBtwTargetObjs / 2 + 0.76f);
    const float l = LCgapBtwTargetObjs;
    const pf::Color listColour{170 / 255.0f, 20 / 255.0f, 85 / 255.0f, 1};
    auto text = [&](const std::string& name, Vec3 pos, float charSize, const std::string& value) {
        auto t = textCopy(textHolder, LCtargetObjsHolder, name, pos);
        if (t) {
            t->color = listColour;
            t->gameObject().transform().setLocalScale({0.5f, 0.5f, 0.5f});
            t->characterSize = charSize;
            // Five two-digit counts side by side keep a gap between them, and each is big
            // enough to read (capitals over 14 px at 540 x 960).
            t->fontSize = 55;
            t->text = value;
        }
        return t;
    };
    auto scaled = [](Ref<GameObject> icon, float s) {
        if (icon) icon->transform().setLocalScale({s, s, s});
    };
    if (isScoreGame) {
        // Score, dashes and goal are stacked like a fraction. The top text reads score and goal,
        // such as 0/5000, until targetCollectedCount replaces it with the score alone.
        LCtargetScore = text("targetScore", {x, -0.2f, 0}, 0.2f,
                             std::to_string(gm->score) + "/" + std::to_string(scoreToReach));
        if (LCtargetScore) LCtargetScore->fontSize = 108;
        LCtargetScoreDash = text("targetScoreDash", {x, -0.75f, 0}, 0.2f, "-----------");
        if (LCtargetScoreDash) LCtargetScoreDash->fontSize = 108;
        LCtargetScoreToReach = text("targetScore", {x, -1.55f, 0}, 0.2f, std::to_string(scoreToReach));
        if (LCtargetScoreToReach) LCtargetScoreToReach->fontSize = 108;
        LCScoreAchTickMark = tickMark(x);
        x += l + 1 + (scoreToReach >= 10000 ? 1.0f : 0.0f);
    }
    if (isGetTypesGame) {
        const int types = static_cast<int>(gm->pieceTypes.size());
        for (int c = 0; c < std::min({types, gm->NumOfActiveType, 9}); ++c) {
            const size_t i = static_cast<size_t>(c);
            if (numToGet[i] <= 0) continue;
            scaled(iconCopy(kPlainType, c, LCtargetObjsHolder, {x, -0.3f, 0}), 1.6f);
            targetGameTypeObj[i] =
                text("targetType", {x, -1.7f, 0}, 0.4f,
                     std::to_string(gm->matchCount[i]) + "/" + std::to_string(numToGet[i]));
            gameTypeAchSign[i] = tickMark(x);
            x += 1.5f + l;
        }
    }
    // total keeps the starting count, because the record's counter goes down as obstacles are
    // cleared. The list must therefore be built before play; targetCollectedCount then works out
    // the progress from the two.
    auto obstacle = [&](int counter, int& total, ObstacleIcon ic, Ref<pf::TextLabel>& txt,
                        Ref<GameObject>& tick) {
        if (counter <= 0) return;
        total = counter;
        scaled(panelIconCopy(ic.panel, ic.skin, LCtargetObjsHolder, {x, -0.3f, 0}), 1.3f);
        txt = text("targetObstacle", {x, -1.7f, 0}, 0.4f, "0/" + std::to_string(total));
        tick = tickMark(x);
        x += 1.5f + l;
    };
    obstacle(rec.rockCount, totalRockCount, kRock, LCRockCountTxt, LCRockAchTickMark);
    obstacle(rec.lockCount, totalLockCount, kLock, LCLockCountTxt, LCLockAchTickMark);
    obstacle(rec.FrozenCount, totalFrozenCount, kFrost, LCFrozenCountTxt, LCFrozenAchTickMark);
    obstacle(rec.BearCount, totalBearCount, kBear, LCBearCountTxt, LCBearAchTickMark);
    obstacle(rec.ShaddedpanelCount, totalShadedCount, kGlass, LCShadedCountTxt, LCShadedAchTickMark);
    if (isTreasureGame) {
        totalTreasureCount = rec.treasuresCount;
        scaled(iconCopy(kTreasureType, 0, LCtargetObjsHolder, {x, -0.3f, 0}), 1.4f);
        LCTreasureCountTxt =
            text("targetTreasure", {x, -1.7f, 0}, 0.4f, "0/" + std::to_string(totalTreasureCount));
        LCTreasureAchTickMark = tickMark(x);
        x += 1.5f + l;
    }
}

// Brings the labels and ticks of the goal list up to date with the live counts. LCTargetObjs must
// have run, as it makes the labels, ticks and totals used here; where one is missing, it is passed
// over.
void WinningConditions::targetCollectedCount() {
    if (!gm.alive()) return;
    const LevelVO& rec = levelRecord();
    if (isScoreGame) {
        if (LCtargetScore.alive()) LCtargetScore->text = std::to_string(gm->score);
        setTick(LCScoreAchTickMark, gm->score >= scoreToReach);
    }
    if (isGetTypesGame)
        for (size_t c = 0; c < 9; ++c) {
            // A type without a goal has no tick, so the comparison with 0 has no effect. With a
            // goal of 10, 14 gathered pieces read 10/10.
            setTick(gameTypeAchSign[c], gm->matchCount[c] >= numToGet[c]);
            // The list reads what was gathered, up to the goal, not what it read at the start.
            if (targetGameTypeObj[c].alive() && numToGet[c] > 0)
                targetGameTypeObj[c]->text = std::to_string(std::min(gm->matchCount[c], numToGet[c])) + "/" +
                                             std::to_string(numToGet[c]);
        }
    // counter is what is left to clear: 5 at the start and 2 left read 3/5, and the tick turns at
    // 0. A total of 0 means that the goal is not in the list.
    auto obstacle = [&](int total, int counter, const Ref<pf::TextLabel>& txt, const Ref<GameObject>& tick) {
        if (total <= 0) return;
        if (txt.alive()) txt->text = std::to_string(total - counter) + "/" + std::to_string(total);
        setTick(tick, counter == 0);
    };
    obstacle(totalRockCount, rec.rockCount, LCRockCountTxt, LCRockAchTickMark);
    obstacle(totalLockCount, rec.lockCount, LCLockCountTxt, LCLockAchTickMark);
    obstacle(totalFrozenCount, rec.FrozenCount, LCFrozenCountTxt, LCFrozenAchTickMark);
    obstacle(totalBearCount, rec.BearCount, LCBearCountTxt, LCBearAchTickMark);
    obstacle(totalShadedCount, rec.ShaddedpanelCount, LCShadedCountTxt, LCShadedAchTickMark);
    if (totalTreasureCount > 0) {
        if (LCTreasureCountTxt.alive())
            LCTreasureCountTxt->text =
                std::to_string(treasuresCollected) + "/" + std::to_string(totalTreasureCount);
        setTick(LCTreasureAchTickMark, treasuresCollected == numOfTreasures);
    }
}

// ---- Goal intro panel ------------------------------------------------------------------

void WinningConditions::gapCalCulation() {
    // The same steps as for the strip, without the edge shift: with two goals, a gap of 2 and a
    // pieceWidth of 1.2, the gap becomes 0.8 and the entries stand at -1 and 1. This overwrites
    // the start position the strip also uses, but setUpTypes works that out afresh.
    const float n = std::max(targetObjCount, 1.0f);
    gapBtwHintTargetObj = (gapBtwHintTargetObj / n) * (0.4f * n);
    targetObjNxtPosX = -(n - 1) / 2 * (gapBtwHintTargetObj + pieceWidth);
}

// Pauses play and fills the intro panel at once, while the entrance is queued for 0.15 seconds
// later, so the panel is complete before it moves. intro_ marks the panel as open, and
// callHideHintTarget acts on a press only while it is set.
void WinningConditions::ShowHintTarget() {
    RPlayer::PlayClipIfAny(0);
    GameManager::gamePaused = true;
    intro_ = true;
    if (gm->NewUserHelpa.alive()) gm->NewUserHelpa->setActive(true);
    invoke("hintTargetHolderAnim", 0.15f);
    gapCalCulation();
    // Without a holder the texts and icons are left out, but the pause and intro_ stand, so
    // callHideHintTarget can still end the intro.
    if (!HintTargetHolder.alive()) return;
    const LevelVO& rec = levelRecord();
    const float h = gapBtwHintTargetObj;
    float x = targetObjNxtPosX;
    auto slot = [&](size_t i, Vec3 pos, int font, const std::string& value) {
        auto t = textCopy(textHolder, HintTargetHolder, "hintText", pos);
        if (t) {
            t->fontSize = font;
            t->text = value;
            hintTargetText[i] = t;
        } else if (hintTargetText[i].alive()) {
            hintTargetText[i]->text = value;
        }
    };
    pf::Transform* hint = HintTargetHolder->transform().find("texthint");
    // A score that is the sole goal is spelled out in two lines, such as "Get 5000 points" and "in
    // 20 moves", and texthint gives way to them. Beside other goals the score is just a number at
    // the head of the row.
    if (isScoreGame && targetObjCount == 1) {
        slot(11, {0, 0.4f, -4}, 50, "Get " + std::to_string(scoreToReach) + " points");
        slot(12, {0, -0.7f, -4}, 50,
             isTimerGame ? "in " + plainNumber(TimeGiven) + " Sec"
                         : "in " + std::to_string(allowedMoves) + " moves");
        if (hint) hint->gameObject().setActive(false);
        x += pieceWidth + h + 0.3f;
    } else if (isScoreGame) {
        slot(11, {x, 0, -4}, 50, std::to_string(scoreToReach));
        x += pieceWidth + h + 0.3f;
    } else if (hint) {
        hint->setLocalPosition({0, -3, -4});
    }
    // A missing icon costs only the picture: the number is still placed and x still moves on. The
    // font size of a label already in the slot is carried over, else it is 50.
    auto entry = [&](Ref<GameObject> icon, float fit, size_t textSlot, const std::string& value) {
        if (icon) fitTo(*icon, fit);
        slot(textSlot, {x, -1, -4},
             hintTargetText[textSlot].alive() ? hintTargetText[textSlot]->fontSize : 50, value);
        x += pieceWidth + h;
    };
    const Vec3 iconAt{0, 0.5f, -4};
    // Reads x when called. The icon argument is made before entry runs and moves x, so icon and
    // number share one column.
    auto at = [&] { return Vec3{x, iconAt.y, iconAt.z}; };
    if (isGetTypesGame) {
        const int types = static_cast<int>(gm->pieceTypes.size());
        for (int c = 0; c < std::min({types, gm->NumOfActiveType, 9}); ++c) {
            const size_t i = static_cast<size_t>(c);
            if (numToGet[i] <= 0) continue;
            entry(iconCopy(kPlainType, c, HintTargetHolder, at()), 1.6f, i, std::to_string(numToGet[i]));
        }
    }
    // The same order as the strip and the goal list, so the player finds each
    // goal where the intro showed it.
    if (rec.rockCount > 0)
        entry(panelIconCopy(kRock.panel, kRock.skin, HintTargetHolder, at()), 1.2f, 6,
              std::to_string(rec.rockCount));
    if (rec.lockCount > 0)
        entry(panelIconCopy(kLock.panel, kLock.skin, HintTargetHolder, at()), 1.2f, 8,
              std::to_string(rec.lockCount));
    if (rec.FrozenCount > 0)
        entry(panelIconCopy(kFrost.panel, kFrost.skin, HintTargetHolder, at()), 1.2f, 9,
              std::to_string(rec.FrozenCount));
    if (rec.BearCount > 0)
        entry(panelIconCopy(kBear.panel, kBear.skin, HintTargetHolder, at()), 1.2f, 10,
              std::to_string(rec.BearCount));
    if (rec.ShaddedpanelCount > 0)
        entry(panelIconCopy(kGlass.panel, kGlass.skin, HintTargetHolder, at()), 1.2f, 12,
              std::to_string(rec.ShaddedpanelCount));
    if (isTreasureGame)
        entry(iconCopy(kTreasureType, 0, HintTargetHolder, at()), 1.3f, 7,
              " " + std::to_string(numOfTreasures - treasuresCollected));
}

// The holder ends at x 0 with an x scale of m, the state GoalIntroFit assumes when it sizes the
// panel and seats the balloon. The button starts 0.3 seconds later, so the whole entrance takes
// 0.8 seconds.
void WinningConditions::hintTargetHolderAnim() {
    const float m = UIResolutionSet::Multiplier;
    if (HintTargetHolder) {
        pf::tween::moveTo(HintTargetHolder).x(0).time(0.5f).ease(pf::Ease::Spring);
        pf::tween::scaleTo(HintTargetHolder).xy(m, 1).time(0.5f).ease(pf::Ease::Spring);
    }
    // In its frame's coordinates: the scene scales that frame to its screen.
    if (hintBaloon) pf::tween::moveTo(hintBaloon).local().x(9 * m).time(0.5f).ease(pf::Ease::Spring);
    if (targetOkBtn)
        pf::tween::moveTo(targetOkBtn).local().xy(0, -4).time(0.5f).delay(0.3f).ease(pf::Ease::Spring);
}

void WinningConditions::callHideHintTarget() {
    if (!intro_) return;  // a second press while the panel leaves does nothing more
    intro_ = false;
    startRoutine("hidehintTarget", hidehintTarget());
}

// Sends the panel away, then either starts the tutorial or releases the board. It is a coroutine
// because that choice has to wait until the exit is over.
pf::Routine WinningConditions::hidehintTarget() {
    // A press during the entrance: the entrance's tweens still to run would bring
    // the button and the panel back over the board.
    for (auto* o : {&targetOkBtn, &hintBaloon, &HintTargetHolder})
        if (*o) pf::tween::stopAll(**o);
    if (targetOkBtn) pf::tween::moveTo(targetOkBtn).local().y(-25).time(0.4f).ease(pf::Ease::EaseInBack);
    if (hintBaloon) pf::tween::scaleTo(hintBaloon).xy(0, 0).time(0.5f).ease(pf::Ease::EaseInBack);
    if (HintTargetHolder)
        pf::tween::moveTo(HintTargetHolder)
            .x(UIResolutionSet::newPosX(-30))
            .time(0.5f)
            .ease(pf::Ease::EaseInBack);
    // The longest exit tween takes 0.5 seconds, so the panel is gone before the layer is switched
    // off and play can resume.
    co_await pf::seconds(0.7);
    if (gm.alive() && gm->NewUserHelpa.alive()) gm->NewUserHelpa->setActive(false);
    // Without the tutorial layer in the scene a tutorial level plays as an ordinary one.
    if (levelRecord().showhelp == 1 && VeskLevelParserXML::Dummies_ShowHelp &&
        pf::findIncludingInactive("NewUserHelp")) {
        // The tutorial steps take over; play stays paused until they let go.
        pf::log::info("tutorial starts");
        if (gm.alive() && gm->NewUserHelpa.alive()) gm->NewUserHelpa->setActive(true);
        if (NewUserHelp::mee) NewUserHelp::mee->startTutorial();
        co_return;
    }
    // 100 marks that no tutorial is running: callnewmessage then just closes the layer, and
    // okPressed leaves helpCount alone.
    NewUserHelp::CurrenthelpNumber = 100;
    GameManager::gamePaused = false;
    if (gm.alive() && gm->transparentBg.alive()) gm->transparentBg->setActive(false);
}
