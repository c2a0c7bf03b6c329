#pragma once
// The board's effect spawner: one template per effect kind, spawned at a cell.
#include <string>

#include "engine/EngineTypes.h"
#include "platform/core.h"
#include "platform/routines.h"

class GameManager;

enum animType {
    GLOBALDESTROY = 0,
    NOMOREMOVES = 1,
    ARROWH = 2,
    ARROWV = 3,
    ARROWVH = 4,
    ARROWTX = 5,
    STAR = 6,
    RAINBOW = 7,
    BOMB = 8,
    ARROWTRBL = 9,
    ARROWTLBR = 10,
    ROCKHIT = 11,
    LOCKHIT = 12,
    ICEHIT = 13,
    SHADEHIT = 14,
    CONVERTSPEC = 15,
    TREASURECOLLECTED = 16,
};

class CustomAnimations : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    // Effect templates by name; empty: the kind shows nothing.
    std::string PieceDestroyEffect, noMoreMoves, horizontalAnim, verticalAnim, TRBLAnim, TLBRAnim, starAnim,
        rainbowAnim, bombAnim, rockAnim, lockAnim, iceAnim, shadedAnim, convertingAnim, treasureCollectedAnim;
    pf::Ref<pf::GameObject> HandPower;
    pf::Ref<pf::GameObject> ShuffleRotator;
    pf::Ref<GameManager> gm;
    static inline pf::Current<CustomAnimations> _instance;
    static inline const std::string animPoolName = "Particles";

    static pf::Ref<CustomAnimations> Instance();
    void awake() override;
    void onDestroy() override;

    void doAnim(int kind, int x, int y);
    void doAnim(int kind, CellPos cell) { doAnim(kind, cell[0], cell[1]); }
    // The pointing hand of a free swap moves from one swapped piece to the other.
    pf::Routine HandAnimSwitchFree(pf::Vec3 from, pf::Vec3 to);

  private:
    void spawnAt(const std::string& templ, int x, int y);
};

// On a particle effect: removes the effect when its particles are done.
class Lifespan : public pf::Component {
  public:
    void onEnable() override;
    void removeMe();
    PF_METHODS(Lifespan, pf::Component, PF_M(Lifespan, removeMe))
};
