/*
 * Keeps one cell's floor or blocker layer in step with its panel type and durability. A change of
 * type or strength leads to createPanels, which drops the old visuals, builds new ones and marks
 * one of them with the cell's position. Hits and splashes are put to the panel type first; if it
 * takes one, the layer is redrawn or, with durability below zero, replaced by panel type 0.
 * Visuals come from the pool or are instantiated, depending on KRVUtils::isPooling.
 */
#include "engine/BoardPanel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Board.h"
#include "engine/BoardEvents.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/Outbound.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceTracker.h"
#include "engine/VisualManager.h"
#include "platform/log.h"
#include "platform/pool.h"

namespace {
const char* kNoSkin = "No panel skin available. Have you forgotten to skin the panel script?";
}

BoardPanel::BoardPanel(PanelDefinition* type, int strength, Board* owner)
    : durability(strength), master(owner), pnd(type) {}

BoardPanel::~BoardPanel() = default;

void BoardPanel::initPanels() {
    if (!pnd->hasStartingPiece && master->isFilled()) master->piece->removePiece();
    createPanels();
    pnd->onPanelCreate(*this);
    if (master->gm) master->gm->notifyBoardHasChanged();
}

void BoardPanel::setType(PanelDefinition* type, int strength) {
    // The outgoing type is told while pnd and durability still hold the old values; initPanels
    // then announces the new type.
    if (pnd) pnd->onPanelDestroy(*this);
    pnd = type;
    durability = strength;
    initPanels();
}

void BoardPanel::setStrength(int strength) {
    durability = strength;
    createPanels();
}

bool BoardPanel::gotHit() {
    GameManager& gm = *master->gm;
    const bool took = pnd->gotHit(*this);
    boardevents::emit(boardevents::Kind::PanelHit, master->x(), master->y(), took ? 1 : 0, durability);
    if (!took) return false;
    PanelDefinition* basic = gm.panelType(0);
    // Zero still stands: at 0 the panel is redrawn with skin 0, at -1 it gives way to type 0. Type
    // 0 has nothing to fall back to, so it is redrawn at any durability.
    if (durability >= 0 || pnd == basic) {
        createPanels();
        return true;
    }
    // Rock and frost count down on this path; tested by class so that the frost
    // variant without a goal never lowers the frost counter.
    if (dynamic_cast<RockPanel*>(pnd)) {
        const int left = outbound::lowerGoalCount(outbound::Counter::Rock);
        boardevents::emit(boardevents::Kind::Counter, master->x(), master->y(), left, 0, "rockCount");
    } else if (dynamic_cast<FrostPanel*>(pnd)) {
        const int left = outbound::lowerGoalCount(outbound::Counter::Frozen);
        boardevents::emit(boardevents::Kind::Counter, master->x(), master->y(), left, 0, "FrozenCount");
    }
    // Comes last because it replaces pnd, which the class tests above read.
    setType(basic, 0);
    return true;
}

// Follows the same durability rule as gotHit, but lowers no goal counter.
bool BoardPanel::splashDamage() {
    const bool took = pnd->splashDamage(*this);
    boardevents::emit(boardevents::Kind::Splash, master->x(), master->y(), took ? 1 : 0, durability);
    if (!took) return false;
    PanelDefinition* basic = master->gm->panelType(0);
    if (durability >= 0 || pnd == basic)
        createPanels();
    else
        setType(basic, 0);
    return true;
}

void BoardPanel::createPanels() {
    destroyPanels();
    createFrontPanel();
    createBackPanel();
    attachPanelScript();
    GameManager& gm = *master->gm;
    ++gm.panelCount;
    const int h = gm.boardHeight;
    // The parity of panelCount picks between two floor tiles. With an even height, columns built
    // one after another would all start on the same tile, so one number is skipped per column: at
    // height 4 the first column uses 1 to 4, 5 is skipped and the next starts at 6.
    if (h % 2 == 0 && gm.panelCount % (h + 1) == 0) ++gm.panelCount;
}

void BoardPanel::destroyPanels() {
    const bool pooling = KRVUtils::isPooling();
    for (auto* f : {&backPanel, &frontPanel, &defaultPanel}) {
        if (f->alive()) {
            if (pooling)
                pf::pool::despawn(**f);
            else
                pf::destroy(*f);
        }
        // Emptied even if the object was already gone, since the create methods may return without
        // setting the handle again.
        f->reset();
    }
}

// Durability picks the skin, capped at the last one: with 3 skins, 0 gives 0 and 5 gives 2. An
// empty skin list would give -1, so callers rule that out first.
int BoardPanel::skinIndex() const {
    const int n = static_cast<int>(pnd->skin.size());
    return std::min(n - 1, std::abs(durability));
}

pf::Ref<pf::GameObject> BoardPanel::makeVisual(const std::string& templ) {
    if (templ.empty()) return {};
    if (KRVUtils::isPooling()) return pf::pool::spawn(KRVUtils::panelPoolName, templ, master->position);
    return pf::instantiate(templ, master->position);
}

void BoardPanel::place(pf::GameObject& v) {
    GameManager& gm = *master->gm;
    v.transform().setParent(&gm.transform(), false);
    v.transform().setLocalPosition(master->localPos);
    if (gm.boardType == BoardType::Hexagon)
        KRVUtils::autoScaleHexagon(v);
    else
        KRVUtils::autoScale(v);
}

void BoardPanel::createFrontPanel() {
    if (!pnd->isInFront || pnd->hasNoSkin) return;
    if (pnd->skin.empty()) {
        pf::log::warning(kNoSkin);
        return;
    }
    if (KRVUtils::isPooling() && durability < 0) durability = 0;
    frontPanel = makeVisual(pnd->skin[static_cast<size_t>(skinIndex())]);
    if (frontPanel.isNull()) return;
    place(*frontPanel);
    const bool tutorialFront = outbound::tutorialFrontPanels();
    frontPanel->transform().setLocalPositionZ(master->localPos.z - (tutorialFront ? 4.0f : 1.0f));
}

void BoardPanel::createBackPanel() {
    // Stands before the early return so that front panels and types without a skin get their floor
    // tile too.
    if (pnd->hasDefaultPanel) createDefaultPanel();
    if (pnd->isInFront || pnd->hasNoSkin) return;
    if (pnd->skin.empty()) {
        pf::log::warning(kNoSkin);
        return;
    }
    if (durability < 0) durability = 0;
    backPanel = makeVisual(pnd->skin[static_cast<size_t>(skinIndex())]);
    if (backPanel.isNull()) return;
    place(*backPanel);
    const float zs = backPanel->transform().localScale().z;
    backPanel->transform().setLocalPositionZ(master->localPos.z + 2.0f * master->gm->size * zs);
}

void BoardPanel::createDefaultPanel() {
    GameManager& gm = *master->gm;
    VisualManager* vm = KRVUtils::vm.get();
    std::string templ;
    if (vm) {
        if (gm.boardType == BoardType::Hexagon)
            templ = vm->defaultHexBackPanel;
        else if (!vm->defaultSquareBackPanel.empty())
            templ = (gm.panelCount % 2 != 0) ? vm->defaultSquareBackPanel2 : vm->defaultSquareBackPanel;
    }
    if (templ.empty()) {
        pf::log::debug("no floor tile template; tile left out");
        return;
    }
    defaultPanel = makeVisual(templ);
    if (defaultPanel.isNull()) return;
    place(*defaultPanel);
    const float zs = defaultPanel->transform().localScale().z;
    defaultPanel->transform().setLocalPositionZ(master->localPos.z + 4.0f * gm.size * zs);
}

void BoardPanel::attachPanelScript() {
    pf::Ref<pf::GameObject> target;
    if (pnd->hasNoSkin) {
        if (pnd->hasDefaultPanel) target = defaultPanel;
    } else if (pnd->isInFront) {
        target = frontPanel;
    } else {
        target = backPanel;
    }
    if (!target.alive()) return;
    auto t = target->getComponent<PanelTracker>();
    // A visual that already has a tracker, such as one reused from the pool, keeps it and just
    // gets the new cell position.
    if (t.isNull()) t = target->addComponent<PanelTracker>();
    t->arrayRef = master->arrayRef;
}

void BoardPanel::onPanelCreate() { pnd->onPanelCreate(*this); }
void BoardPanel::onPanelDestroy() { pnd->onPanelDestroy(*this); }
