/*
 * Runs one cell of the grid: it fills the cell, answers whether its piece can match or fall,
 * destroys or converts that piece, and starts the tweens of its visual. Cells are linked by
 * initNeighbourReferences once the grid holds them, and the direction scans depend on those links.
 * In destroyBox and forceDestroyBox the piece definition's performPower goes first; if it returns
 * true the piece is only marked, and destroyMarked completes the removal. The model's position
 * changes at once, while the visual follows by tween.
 */
#include "engine/Board.h"

#include <algorithm>
#include <string>

#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "engine/Outbound.h"
#include "engine/PieceTracker.h"
#include "engine/VisualManager.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "platform/tween.h"

Board::Board(GameManager& owner, CellPos pos, pf::Vec3 local) : localPos(local), arrayRef(pos), gm(&owner) {
    position = owner.transform().transformPoint(localPos);
    VisualManager* vm = KRVUtils::vm.get();
    // The score label is optional: without a visual manager or a template the cell is still usable
    // and scoreHUD stays null.
    if (!vm || vm->scoreHUD.empty()) {
        pf::log::debug("no score label template; cell built without one");
        return;
    }
    auto label = pf::instantiate(vm->scoreHUD, position, {}, &owner.transform());
    if (label.isNull()) return;
    label->transform().setPosition(position);
    scoreHUD = label->getComponent<HUDPopUp>();
    if (scoreHUD.isNull()) pf::log::debug("score label template has no HUDPopUp");
}

Board::~Board() = default;

void Board::setPiece(std::shared_ptr<GamePiece> p) {
    piece = std::move(p);
    // The back pointer has to move with the piece; assigning the field directly would leave it
    // naming the former cell. A null p empties this cell.
    if (piece) piece->master = this;
}

// Counts up to the first cell that fails and leaves this one out: with red here and red, red, blue
// beyond, the result is 2. isFilled is tested too, because the canBeMatched overload without
// arguments accepts a piece that has no definition.
int Board::sameColourRun(BoardDirection d) const {
    const int colour = piece->slotNum;
    int k = 0;
    for (const Board* b = boardEnumToReference(d);
         b && b->canBeMatched() && b->isFilled() && b->piece->slotNum == colour;
         b = b->boardEnumToReference(d))
        ++k;
    return k;
}

void Board::init() {
    if (piece) piece->init();
    if (panel) panel->initPanels();
    // The start hooks run after both piece and panel are initialised, so each hook finds the whole
    // cell set up.
    if (isFilled()) piece->pd->onGameStart(*this);
    if (panel && panel->pnd) panel->pnd->onGameStart(*this);
}

void Board::initNeighbourReferences() {
    // Clearing everything first lets the links be rebuilt without stale or doubled neighbours.
    // Past the edge a field stays null and is left out of the list.
    top = bottom = left = right = topLeft = topRight = bottomLeft = bottomRight = nullptr;
    allNeighbourBoards.clear();
    const BoardGrid& g = gm->board;
    const int x = this->x(), y = this->y();
    auto link = [&](Board*& field, int nx, int ny) {
        if (!g.inside(nx, ny)) return;
        field = g(nx, ny);
        allNeighbourBoards.push_back(field);
    };
    link(top, x, y + 1);
    link(bottom, x, y - 1);
    if (gm->boardType == BoardType::Square) {
        link(right, x + 1, y);
        link(left, x - 1, y);
    } else if (gm->boardType == BoardType::Hexagon) {
        // Odd columns sit half a cell lower. Cell (2,3) has (3,3) and (3,4) on its right, while
        // cell (3,3) has (4,2) and (4,3). The links agree both ways: (3,4) finds (2,3) as its
        // bottomLeft.
        const int yy = (x % 2 == 0) ? y : y - 1;
        link(bottomRight, x + 1, yy);
        link(bottomLeft, x - 1, yy);
        link(topRight, x + 1, yy + 1);
        link(topLeft, x - 1, yy + 1);
    }
    // boardEnumToReference uses the direction's numeric value as index, so this order must match
    // the values of BoardDirection.
    Board* byDirection[8] = {top, bottom, left, right, bottomRight, bottomLeft, topLeft, topRight};
    std::copy(std::begin(byDirection), std::end(byDirection), std::begin(links_));
}

Board* Board::getBoardFromDirection(BoardDirection d, int distance) const {
    const Board* b = this;
    // A distance below 1 counts as 1, so 0 gives the adjacent cell and never this one. Leaving the
    // grid gives null.
    for (int i = 0; i < std::max(1, distance); ++i) {
        b = b->boardEnumToReference(d);
        if (!b) return nullptr;
    }
    return const_cast<Board*>(b);
}

std::vector<Board*> Board::getAllBoardInDirection(BoardDirection d) const {
    std::vector<Board*> out;
    // Nearest cell first, on to the edge of the grid; empty or blocked cells do not end the walk.
    for (Board* b = boardEnumToReference(d); b; b = b->boardEnumToReference(d)) out.push_back(b);
    return out;
}

// The argument is not read. Unlike the overload without one, this asks for a piece definition and
// refuses special pieces.
bool Board::canBeMatched(bool) const {
    return panel && isFilled() && !piece->justCreated && !isFalling && !piece->markedForDestroy &&
           !piece->pd->isSpecial && panel->isMatchable();
}

// Leaves out the falling, just-created and marked flags that canBeMatched tests.
bool Board::preStartMatched() const { return isFilled() && panel && panel->isMatchable(); }

bool Board::allowGravity() const {
    return isFilled() && !isFalling && piece->pd->allowGravity && panel && panel->isStealable();
}

// The panel is asked first, also for a filled cell: a portal entrance hands its
// resting piece on to its exit while it answers (the portal guards its own re-entry).
bool Board::replacementNeeded() const {
    return panel && panel->allowsGravity() && !isBeingDelayed && !isFilled() && !isFalling;
}

bool Board::causesLandslideEffect() const {
    return (isFilled() && piece->pd->landslideEffect) || (panel && panel->isSolid());
}

void Board::createObject(PieceDefinition* type, int slot) {
    // A visual left on the old model would stay on screen with nothing behind it.
    if (piece && piece->thisPiece.alive()) piece->destroyCall();
    // The new piece is not initialised here, unlike in reset and spawnNew; init() does that.
    setPiece(std::make_shared<GamePiece>(type, this, slot, position));
    isFalling = false;
    isActive = true;
}

void Board::reset(PieceDefinition* type, int slot) {
    if (!panel || !panel->isFillable()) return;
    if (isFilled()) {
        // A filled cell keeps its GamePiece object and only changes its content; an empty one gets
        // a new object, which needs init().
        piece->resetMe(type, slot);
        if (piece->thisPiece.alive()) shuffleEffect(*piece->thisPiece);
    } else {
        setPiece(std::make_shared<GamePiece>(type, this, slot, position));
        piece->init();
    }
    isFalling = false;
    isActive = true;
}

void Board::shuffleEffect(pf::GameObject& visual) {
    // Scale and position are read before any tween starts, because the return legs need them. The
    // visual heads for (0, -5, 0) during the first 0.1 s, then travels back to prevPos until 0.3
    // s.
    scaleVall = visual.transform().localScale().x;
    prevPos = visual.transform().position();
    pf::handletween::move(visual, {0, -5, 0}, 0.1f).ease(pf::Ease::InCirc);
    pf::handletween::scale(visual, {0.1f, 0.1f, 1}, 0.2f).ease(pf::Ease::InCirc);
    pf::handletween::scale(visual, {scaleVall, scaleVall, scaleVall}, 0.1f)
        .delay(0.1f)
        .ease(pf::Ease::OutCirc);
    pf::handletween::move(visual, prevPos, 0.2f).delay(0.1f);
}

void Board::setSpecialPiece(PieceDefinition* type) {
    if (!panel || !panel->pnd->hasStartingPiece) return;
    if (!piece) setPiece(std::make_shared<GamePiece>(nullptr, this, 0, position));
    piece->removePiece();
    if (type && type->isSpecial) {
        int idx = gm->typeIndex(type);
        if (idx == 4 || idx == 5)
            piece->slotNum = type->skinToUseDuringSpawn(x(), y());
        else
            piece->slotNum = pf::rng::range(0, std::max(1, gm->NumOfActiveType));
    }
    // A null type leaves the cell unfilled, since isFilled needs a definition.
    piece->pd = type;
}

bool Board::panelHit() {
    if (panel && panel->gotHit()) {
        isActive = true;
        return true;
    }
    // When the panel takes no hit the old flag is returned, so true does not prove that a hit
    // landed.
    return isActive;
}

void Board::SplashDamage() {
    if (panel && panel->splashDamage()) isActive = true;
    if (isFilled()) piece->pd->splashDamage(*this);
}

void Board::destroyBox() {
    if (!isFilled() || piece->justCreated || piece->markedForDestroy || !panel || !panel->isDestructible())
        return;
    PieceDefinition* type = piece->pd;
    // An indestructible piece stays where it is, but the panel still takes the hit.
    if (!type->isDestructible) {
        panelHit();
        return;
    }
    if (type->performPower(arrayRef)) {
        piece->markedForDestroy = true;
        return;
    }
    // Must come before destroy(), because it copies the visual's name, sprite and position. The
    // dummy index moves on afterwards, going round 0 to 19, so the next flight uses another dummy.
    flyToGoal();
    gm->_DummyCount = (gm->_DummyCount + 1) % 20;
    type->splashDamage(*this);
    if (piece) piece->destroy();
    isFalling = false;
    panelHit();
}

void Board::flyToGoal() {
    const auto* icons = outbound::goalIcons();
    pf::GameObject* visual = piece->thisPiece.alive() ? piece->thisPiece.get() : nullptr;
    if (!icons || !visual || icons->empty()) return;
    const std::string& name = visual->name();
    if (name.size() <= 3) return;
    // The goal icon's name is the visual's name without its last three characters: "Apple_01"
    // gives "Apple". The length check above keeps the subtraction from wrapping below zero.
    const std::string key = name.substr(0, name.size() - 3);
    for (const auto& icon : *icons) {
        if (!icon.alive() || icon->name() != key) continue;
        pf::Ref<pf::GameObject> dummy = gm->_dummypieces[static_cast<size_t>(gm->_DummyCount)];
        if (!dummy.alive()) continue;
        auto from = visual->getComponent<pf::SpriteRenderer>();
        auto to = dummy->getComponent<pf::SpriteRenderer>();
        if (!from.isNull() && !to.isNull()) to->sprite = from->sprite;
        dummy->setName(key);
        dummy->transform().setLocalScale(icon->transform().localScale());
        dummy->transform().setPosition(visual->transform().position());
        // The count is shared by all cells and lengthens each flight: the first takes 0.6 s, the
        // fifth and later ones 1.0 s.
        setDelaycount = std::min(setDelaycount + 1, 5);
        const float t = 0.5f + 0.1f * static_cast<float>(setDelaycount);
        pf::Vec3 s = dummy->transform().localScale();
        pf::handletween::scale(*dummy, {1, 1, s.z}, t);
        pf::handletween::move(*dummy, icon->transform().position(), t).ease(pf::Ease::OutQuart);
    }
}

void Board::forceDestroyBox() {
    // Skips destroyBox's tests for just-created pieces, destructible panels and destructible
    // types. The panel is also hit before the piece goes, not after.
    if (!isFilled() || piece->markedForDestroy) return;
    if (piece->pd->performPower(arrayRef)) {
        piece->markedForDestroy = true;
        return;
    }
    isFalling = false;
    panelHit();
    if (piece) piece->destroy();
}

// Finishes a destroy that performPower had put off; the power is not performed a second time.
void Board::destroyMarked() {
    if (piece) {
        piece->markedForDestroy = false;
        piece->destroy();
    }
    isFalling = false;
    panelHit();
}

void Board::convertToSpecial(PieceDefinition* type) {
    // The old piece's power goes off before the cell is converted, and its result is ignored here.
    // An empty cell gets a blank piece so that destroy and specialMe have an object to work on.
    if (isFilled()) piece->pd->performPower(arrayRef);
    if (!piece) setPiece(std::make_shared<GamePiece>(nullptr, this, 0, position));
    piece->destroy();
    piece->specialMe(type);
}

void Board::convertToSpecial(PieceDefinition* type, int slot) {
    if (isFilled()) piece->pd->performPower(arrayRef);
    if (!piece) setPiece(std::make_shared<GamePiece>(nullptr, this, 0, position));
    piece->destroy();
    // The slot is set after destroy() and before specialMe(), so the conversion starts with the
    // new colour.
    piece->slotNum = slot;
    piece->specialMe(type);
}

void Board::convertToSpecialNoDestroy(PieceDefinition* type, int slot) {
    if (!piece) setPiece(std::make_shared<GamePiece>(nullptr, this, 0, position));
    // The piece is destroyed here as well; what this variant leaves out is the old piece's
    // performPower.
    piece->destroy();
    piece->slotNum = slot;
    piece->specialMe(type);
}

// ---- Gravity and refill ----

void Board::spawnNew(PieceDefinition* type, pf::Vec3 offset, float fallTime, int slot) {
    isActive = true;
    // The offset is subtracted: (0, -1, 0) starts the piece at y + 1, and applyTweening then moves
    // it down to position. init() runs before that, since without a live visual the fall is
    // skipped.
    setPiece(std::make_shared<GamePiece>(type, this, slot, position - offset));
    piece->init();
    applyTweening(fallTime);
}

void Board::spawnNewAppear(PieceDefinition* type, float time, int slot) {
    isActive = true;
    setPiece(std::make_shared<GamePiece>(type, this, slot, position));
    piece->init();
    if (!piece->thisPiece.alive()) return;
    pf::Ref<pf::GameObject> v = piece->thisPiece;
    pf::handletween::cancelAll(*v);
    // The final scale has to be read before it is set to zero. The callback keeps its own
    // reference and tests it, as the visual may be gone before the tween ends.
    float s = v->transform().localScale().x;
    v->transform().setLocalScale({0, 0, 0});
    pf::handletween::value(*v, 0, s, time).onUpdate([v](float value) {
        if (v.alive()) appearTweeningSubFunction(value, *v);
    });
}

void Board::appearTweeningSubFunction(float value, pf::GameObject& visual) {
    visual.transform().setLocalScale({value, value, 1});
}

void Board::applyTweening(float fallTime) {
    if (!isFilled() || !piece->thisPiece.alive()) {
        // With no visual there is nothing to wait for: the model takes its place and the fall ends
        // at once. Otherwise isFalling is left as it is.
        if (isFilled()) piece->position = position;
        isFalling = false;
        return;
    }
    piece->position = position;
    pf::GameObject& v = *piece->thisPiece;
    // The tracker on the visual must name the cell the piece now belongs to.
    if (auto t = v.getComponent<PieceTracker>(); !t.isNull()) t->arrayRef = arrayRef;
    if (piece->extraEffectID) pf::handletween::cancel(piece->extraEffectID);
    pf::Vec3 p = v.transform().position();
    // Only x and y follow the cell; the visual keeps its own depth.
    pf::handletween::move(v, {position.x, position.y, p.z}, fallTime);
}

void Board::applyTweeningAfterEffects(float, const std::vector<pf::Vec3>&) {
    if (!isFilled() || !piece->thisPiece.alive()) {
        isFalling = false;
        return;
    }
    // The punch swings by (-0.5, 0.5) around the visual's own scale. A landing
    // during a running punch starts again from the own scale: read mid-swing,
    // the piece would settle squashed.
    pf::GameObject& v = *piece->thisPiece;
    if (piece->punchID) pf::handletween::cancel(piece->punchID);
    const pf::Vec3 own = piece->restScale;
    v.transform().setLocalScale(own);
    piece->punchID = pf::handletween::punchScale(v, own + pf::Vec3{-0.5f, 0.5f, 0}, 0.5f).id();
}

// Makes the next goal flight take 0.6 s again.
void Board::resetStatics() { setDelaycount = 0; }
