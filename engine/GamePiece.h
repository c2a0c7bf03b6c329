#pragma once
// The piece layer of a cell: type, colour slot, guard flags and its one visual.
#include "platform/core.h"
#include "platform/tween.h"

class Board;
class PieceDefinition;

class GamePiece {
  public:
    GamePiece(PieceDefinition* type, Board* owner, int slot, pf::Vec3 pos);
    ~GamePiece();
    GamePiece(const GamePiece&) = delete;
    GamePiece& operator=(const GamePiece&) = delete;

    int slotNum = 0;
    pf::Ref<pf::GameObject> thisPiece;
    Board* master = nullptr;
    pf::handletween::Id extraEffectID = 0;
    pf::handletween::Id punchID = 0;  // the landing squash running on the visual
    pf::Vec3 restScale{1, 1, 1};      // the visual's own scale, as dressed
    bool markedForDestroy = false;
    bool justCreated = false;
    PieceDefinition* pd = nullptr;  // none: the cell is empty
    pf::Vec3 position;

    void init() { dressMe(); }
    void dressMe();
    void destroyCall();
    void destroy();
    void removePiece();
    void resetMe(PieceDefinition* type, int slot);
    void specialMe(PieceDefinition* type);
};
