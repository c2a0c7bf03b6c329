/*
 * Shows board effects at cells and clears them away once they have played. doAnim maps an effect
 * kind to one or more templates, and spawnAt turns the cell into a position and gets the object
 * from the pool or a fresh instance. Lifespan sits on the effect object itself and ends it after a
 * time taken from its particles.
 */
#include "engine/CustomAnimations.h"

#include "engine/BoardEvents.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/ShuffleAnimation.h"
#include "platform/pool.h"
#include "platform/render.h"
#include "platform/tween.h"

pf::Ref<CustomAnimations> CustomAnimations::Instance() {
    // Searches the scene again when the remembered component is unset or gone.
    if (_instance.isNull() || !_instance.alive()) _instance = pf::findObjectOfType<CustomAnimations>();
    return _instance;
}

void CustomAnimations::awake() {
    pf::setCurrent(_instance, *this);
    gm = getComponent<GameManager>();
}

void CustomAnimations::onDestroy() {
    // The game manager holds a handle to this component as well, so both sides let go to avoid
    // keeping each other alive.
    gm.reset();
    HandPower.reset();
    ShuffleRotator.reset();
}

void CustomAnimations::spawnAt(const std::string& templ, int x, int y) {
    GameManager* g = KRVUtils::gm.get();
    // Cells off the board are skipped quietly, which lets ARROWTX ask for neighbours at the rim
    // without testing them.
    if (!g || !g->board.inside(x, y)) return;
    pf::Vec3 pos = g->board(x, y)->position;
    if (KRVUtils::isPooling())
        pf::pool::spawn(animPoolName, templ, pos);
    else
        pf::instantiate(templ, pos);
}

void CustomAnimations::doAnim(int kind, int x, int y) {
    if (kind < 0 || kind > 16) return;
    // Sent before any template is looked up, so a kind that shows nothing is still reported.
    boardevents::emit(boardevents::Kind::Effect, x, y, kind);
    const std::string* one = nullptr;
    switch (kind) {
        case GLOBALDESTROY:
            one = &PieceDestroyEffect;
            break;
        case NOMOREMOVES:
            // Not at a cell: where the template puts it, in front of the board.
            if (!noMoreMoves.empty()) pf::instantiateInPlace(noMoreMoves);
            if (auto banner = ShuffleAnimation::Instance(); banner.alive()) {
                banner->gameObject().setActive(true);
                banner->startRoutine("PlayAnim", banner->PlayAnim());
            }
            return;
        case ARROWH:
            one = &horizontalAnim;
            break;
        case ARROWV:
            one = &verticalAnim;
            break;
        case ARROWVH:
            // Needs both templates: with one missing, nothing is shown rather than half a cross.
            if (verticalAnim.empty() || horizontalAnim.empty()) return;
            spawnAt(verticalAnim, x, y);
            spawnAt(horizontalAnim, x, y);
            return;
        case ARROWTX:
            if (verticalAnim.empty() || horizontalAnim.empty()) return;
            spawnAt(verticalAnim, x, y);
            spawnAt(horizontalAnim, x, y);
            // At cell (4, 4) the vertical effect covers columns 3 to 5 and the horizontal one rows
            // 3 to 5, six spawns in all.
            spawnAt(verticalAnim, x + 1, y);
            spawnAt(verticalAnim, x - 1, y);
            spawnAt(horizontalAnim, x, y + 1);
            spawnAt(horizontalAnim, x, y - 1);
            return;
        case STAR:
            one = &starAnim;
            break;
        case RAINBOW:
            one = &rainbowAnim;
            break;
        case BOMB:
            one = &bombAnim;
            break;
        case ARROWTRBL:
            one = &TRBLAnim;
            break;
        case ARROWTLBR:
            one = &TLBRAnim;
            break;
        case ROCKHIT:
            one = &rockAnim;
            break;
        case LOCKHIT:
            one = &lockAnim;
            break;
        case ICEHIT:
            one = &iceAnim;
            break;
        case SHADEHIT:
            one = &shadedAnim;
            break;
        case CONVERTSPEC:
            one = &convertingAnim;
            break;
        case TREASURECOLLECTED:
            one = &treasureCollectedAnim;
            break;
        default:
            return;
    }
    if (one && !one->empty()) spawnAt(*one, x, y);
}

pf::Routine CustomAnimations::HandAnimSwitchFree(pf::Vec3 from, pf::Vec3 to) {
    pf::Ref<pf::GameObject> hand = HandPower;
    if (!hand.alive()) co_return;
    const pf::Vec3 rest = hand->transform().position();
    hand->transform().setPosition({from.x, from.y, rest.z});
    pf::tween::moveTo(hand).xyz({to.x, to.y, rest.z}).time(0.5f);
    // Slightly longer than the 0.5 s move, so the hand arrives before it is put back. It may be
    // destroyed during the wait, hence the second alive test.
    co_await pf::seconds(0.55f);
    if (hand.alive()) hand->transform().setPosition(rest);
}

// Timed from enabling rather than from start, so an object shown again from the pool gets a new
// countdown. A particle born at the end of the emission still lives its full time: duration 2 and
// lifetime 0.5 give 2.5 s. Without an emitter it is 1 s.
void Lifespan::onEnable() {
    float t = 1.0f;
    if (auto p = getComponent<pf::ParticleEmitter>(); !p.isNull()) t = p->startLifetime + p->duration;
    invoke("removeMe", t);
}

void Lifespan::removeMe() {
    // Asks the pool as well, because an object can exist outside it even while pooling is on.
    if (KRVUtils::isPooling() && pf::pool::isSpawned(gameObject()))
        pf::pool::despawn(gameObject());
    else
        pf::destroy(gameObject());
}

void CustomAnimations::resetStatics() { _instance = {}; }
