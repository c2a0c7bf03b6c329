#pragma once
// What dresses the level scene around the board: the frame piece behind every
// real cell, the picture it takes from the backdrop's theme, the backdrop with
// its two pets, the no-more-moves banner, and the cell grid helper of the
// layout editor.
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/math.h"

class GameManager;

// One frame piece: nine named children, all hidden when it is created.
class BorderController : public pf::Component {
  public:
    pf::Ref<pf::GameObject> top_left_curve, top_right_curve, bottom_left_curve, bottom_right_curve;
    pf::Ref<pf::GameObject> boader_top, boader_right, boader_down, boader_left, BoarderBox;

    void awake() override;
    void showTopLeftCurve();
    void showTopRightCurve();
    void showBottomLeftCurve();
    void showBottomRightCurve();
    void ShowTop();
    void ShowRight();
    void ShowDown();
    void ShowLeft();
    void RemoveUp();
    void RemoveRight();
    void RemoveDown();
    void RemoveLeft();
    void ShowBox();
    void hideAll();

    PF_METHODS(BorderController, pf::Component, PF_M(BorderController, showTopLeftCurve),
               PF_M(BorderController, showTopRightCurve), PF_M(BorderController, showBottomLeftCurve),
               PF_M(BorderController, showBottomRightCurve), PF_M(BorderController, ShowTop),
               PF_M(BorderController, ShowRight), PF_M(BorderController, ShowDown),
               PF_M(BorderController, ShowLeft), PF_M(BorderController, RemoveUp),
               PF_M(BorderController, RemoveRight), PF_M(BorderController, RemoveDown),
               PF_M(BorderController, RemoveLeft), PF_M(BorderController, ShowBox),
               PF_M(BorderController, hideAll))
};

// Gives its object's sprite the frame picture of the scene's backdrop theme.
class BoarderPannel : public pf::Component {
  public:
    std::vector<std::string> pannels;  // one picture per theme
    void start() override;
};

// The level backdrop: one of four themes per level scene, and two pets that
// take turns with a pause between them.
class PetAnimation : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    pf::Ref<pf::GameObject> Pet_One, Pet_Two;
    std::vector<std::string> Bgs;  // one backdrop per theme
    static inline pf::Current<PetAnimation> obj;
    static inline int index;  // theme of the current level scene, 0..3

    void awake() override;
    void start() override;
    void ShowPetAnim();
    void HidePet();

    PF_METHODS(PetAnimation, pf::Component, PF_M(PetAnimation, ShowPetAnim), PF_M(PetAnimation, HidePet))
};

// The banner of the no-more-moves effect: bounces to twice its size.
class NoMoreMoves : public pf::Component {
  public:
    void start() override;
};

// Four corners and a depth; cell centres counted from any corner.
struct VectorFrame {
    pf::Vec2 TopL, TopR, BottomL, BottomR;
    float z = 0;

    VectorFrame() = default;
    explicit VectorFrame(pf::Vec2 p) : TopL(p), TopR(p), BottomL(p), BottomR(p) {}
    VectorFrame(pf::Vec2 tl, pf::Vec2 tr, pf::Vec2 bl, pf::Vec2 br, float depth = 0)
        : TopL(tl), TopR(tr), BottomL(bl), BottomR(br), z(depth) {}
    VectorFrame& Set(pf::Vec2 tl, pf::Vec2 tr, pf::Vec2 bl, pf::Vec2 br, float depth) {
        TopL = tl, TopR = tr, BottomL = bl, BottomR = br, z = depth;
        return *this;
    }
    // Centre of the cell x columns and y rows away from the named corner.
    pf::Vec3 fromBottomLeft(int x, int y, float s) const;
    pf::Vec3 fromTopLeft(int x, int y, float s) const;
    pf::Vec3 fromTopRight(int x, int y, float s) const;
    pf::Vec3 fromBottomRight(int x, int y, float s) const;
};

// The layout editor's view of the board's cells. The running game never draws
// it; the values below are what the editor draws from.
class VisualizedGrid : public pf::Component {
  public:
    int refreshRate = 7;
    int internalTimer = 0;
    pf::Ref<GameManager> gm;
    VectorFrame Corners;

    float ratio() const;    // 0.865 on a hexagon board
    float yOffset() const;  // 0.25 on a hexagon board
    pf::Vec3 TileSize2D() const;
    pf::Vec3 TileSize2DPadded() const;
    pf::Vec3 cellCentre(int x, int y) const;
    // One editor redraw: every refreshRate calls the corners follow the board.
    void editorRedraw();
    void refreshCorners();
};

namespace boardframe {
// The frame template "BorderPanal", the backdrop's pets and the banner template
// "NoMoreMovesBanner".
void registerTemplates();
// The backdrop object of the level scene, covering width x height world units.
pf::Ref<pf::GameObject> buildBackdrop(float width, float height);
}  // namespace boardframe
