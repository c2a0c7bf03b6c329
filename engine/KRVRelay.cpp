/*
 * Passes board-wide moments on to the piece and panel types of the cells, and closes each combo.
 * Every handler that needs the level loop fetches it afresh and does nothing without one. When the
 * board settles, the combo is shown, recorded and closed before the types are told, so they
 * already find the counter at 0. A click reaches the piece first and the panel second.
 */
#include "engine/KRVRelay.h"

#include <string>

#include "engine/AudioPlayer.h"
#include "engine/BoardEvents.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "platform/log.h"

using boardevents::Kind;

GameManager* KRVRelay::gm() { return KRVUtils::gm.get(); }
WinningConditions* KRVRelay::wc() { return KRVUtils::wc.get(); }

void KRVRelay::onGameStart() {
    GameManager* g = gm();
    if (!g) return;
    boardevents::emit(Kind::Relay, -1, -1, 0, 0, "onGameStart");
    for (auto& c : g->board.cells()) c->init();
}

void KRVRelay::onPlayerMove() {
    GameManager* g = gm();
    if (!g) return;
    boardevents::emit(Kind::Relay, -1, -1, 0, 0, "onPlayerMove");
    for (auto& c : g->board.cells()) {
        if (c->isFilled()) c->piece->pd->onPlayerMove(*c);
        if (c->panel) c->panel->pnd->onPlayerMove(*c->panel);
    }
}

void KRVRelay::onBoardStabilize() {
    GameManager* g = gm();
    if (!g) return;
    boardevents::emit(Kind::Relay, -1, -1, g->currentCombo, 0, "onBoardStabilize");
    pf::log::debug("------ display combo:::" + std::to_string(g->currentCombo));
    // The banner starts at combo 5. A running one is stopped first, so two never count side by
    // side.
    if (g->currentCombo >= 5 && g->comboScript.alive()) {
        g->comboScript->stopRoutine("displayCombo");
        g->comboScript->callMethod("displayCombo", pf::Arg{g->currentCombo});
    }
    // The best combo must be taken here, because onComboEnd sets currentCombo back to 0.
    if (g->maxCombo < g->currentCombo) g->maxCombo = g->currentCombo;
    onComboEnd();
    for (auto& c : g->board.cells()) {
        if (c->isFilled()) c->piece->pd->onBoardStabilize(*c);
        if (c->panel) c->panel->pnd->onBoardStabilize(*c->panel);
    }
}

void KRVRelay::onComboEnd() {
    GameManager* g = gm();
    if (!g) return;
    const int c = g->currentCombo;
    boardevents::emit(Kind::ComboEnd, -1, -1, c);
    // The highest threshold is tested first so that one sound plays at most: combo 7 gives the
    // middle one, combo 3 none.
    if (AudioPlayer* a = g->audioScript.get()) {
        if (c >= 8)
            a->comboHighFx.play();
        else if (c >= 6)
            a->comboMidFx.play();
        else if (c >= 4)
            a->comboLowFx.play();
    }
    g->currentCombo = 0;
}

void KRVRelay::onPieceClick(int x, int y) {
    GameManager* g = gm();
    if (!g || !g->board.inside(x, y)) return;
    Board* c = g->board(x, y);
    if (c->isFilled()) c->piece->pd->onPieceClicked(*c->piece);
    // The panel is asked even when the cell holds no piece, and the cell is looked up again after
    // the piece has reacted.
    onPanelClick(x, y);
}

void KRVRelay::onPanelClick(int x, int y) {
    GameManager* g = gm();
    if (!g || !g->board.inside(x, y)) return;
    Board* c = g->board(x, y);
    if (c->panel) c->panel->pnd->onPanelClicked(*c->panel);
}

void KRVRelay::resetStatics() { isStabled = false; }
