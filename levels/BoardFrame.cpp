/*
 * Builds and drives the scenery around the board. registerTemplates and buildBackdrop assemble the
 * objects, and the components then act on them by child name or stored reference. PetAnimation
 * draws one theme index in awake, and both the backdrop and the frame boxes read that static in
 * start to choose a matching picture. The pets alternate through AfterAnimation's turn number and
 * a timed call, while VisualizedGrid computes cell positions from corners that follow the
 * GameManager.
 */
#include "levels/BoardFrame.h"

#include <algorithm>

#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "front_end/AfterAnimation.h"
#include "platform/anim.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"

namespace {

// A child that was not found or is already destroyed is passed over, so a frame lacking a piece
// still accepts every show and remove call.
void setShown(const pf::Ref<pf::GameObject>& g, bool on) {
    if (g.alive()) g->setActive(on);
}

// Switching the animator off freezes the pet in its pose and leaves it visible. With restart, the
// current state is played again from its beginning, which a one-shot clip needs for a second turn.
void setAnimatorOn(const pf::Ref<pf::GameObject>& pet, bool on, bool restart = false) {
    if (!pet.alive()) return;
    auto a = pet->getComponent<pf::Animator>();
    if (a.isNull()) return;
    a->setEnabled(on);
    if (on && restart) a->play(a->currentState());
}

// Matches the four pictures in Bgs and in the frame box's pannels. The range checks in both start
// methods leave the first sprite in place if a list is shorter.
constexpr int kThemes = 4;

}  // namespace

// ---- BorderController ----

void BorderController::awake() {
    // The names must equal those given to the pieces in registerTemplates, since this lookup is
    // the only link between them.
    top_left_curve = gameObject().findChild("BORDER_top_left");
    top_right_curve = gameObject().findChild("BORDER_top_right");
    bottom_left_curve = gameObject().findChild("BORDER_bottom_left");
    bottom_right_curve = gameObject().findChild("BORDER_bottom_right");
    boader_top = gameObject().findChild("Border_top");
    boader_right = gameObject().findChild("Border_right");
    boader_down = gameObject().findChild("Border_down");
    boader_left = gameObject().findChild("Border_left");
    BoarderBox = gameObject().findChild("Boxx");
    // Everything starts hidden, so a frame shows just the parts that the board layout asks for by
    // message.
    hideAll();
}

void BorderController::showTopLeftCurve() { setShown(top_left_curve, true); }
void BorderController::showTopRightCurve() { setShown(top_right_curve, true); }
void BorderController::showBottomLeftCurve() { setShown(bottom_left_curve, true); }
void BorderController::showBottomRightCurve() { setShown(bottom_right_curve, true); }
void BorderController::ShowTop() { setShown(boader_top, true); }
void BorderController::ShowRight() { setShown(boader_right, true); }
void BorderController::ShowDown() { setShown(boader_down, true); }
void BorderController::ShowLeft() { setShown(boader_left, true); }
void BorderController::RemoveUp() { setShown(boader_top, false); }
void BorderController::RemoveRight() { setShown(boader_right, false); }
void BorderController::RemoveDown() { setShown(boader_down, false); }
void BorderController::RemoveLeft() { setShown(boader_left, false); }
void BorderController::ShowBox() { setShown(BoarderBox, true); }

void BorderController::hideAll() {
    for (auto* g : {&top_left_curve, &top_right_curve, &bottom_left_curve, &bottom_right_curve, &boader_top,
                    &boader_right, &boader_down, &boader_left, &BoarderBox})
        setShown(*g, false);
}

// ---- BoarderPannel ----

void BoarderPannel::start() {
    // The index is read here and not in awake because the backdrop draws it in its own awake.
    // Outside the list, the box keeps the sprite its template gave it.
    if (PetAnimation::index < 0 || PetAnimation::index >= static_cast<int>(pannels.size())) return;
    if (auto s = getComponent<pf::SpriteRenderer>(); !s.isNull())
        s->sprite = pannels[static_cast<size_t>(PetAnimation::index)];
}

// ---- PetAnimation ----

// The theme is drawn from the looks source: a draw from the board's source
// would change every seeded run's board.
void PetAnimation::awake() { index = pf::rng::looks::range(0, kThemes); }

void PetAnimation::start() {
    pf::setCurrent(obj, *this);
    // Only the second pet is stopped, so the first takes the opening turn alone.
    setAnimatorOn(Pet_Two, false);
    if (index >= 0 && index < static_cast<int>(Bgs.size()))
        if (auto s = getComponent<pf::SpriteRenderer>(); !s.isNull())
            s->sprite = Bgs[static_cast<size_t>(index)];
}

// Starts the pet whose number AfterAnimation::num holds; with any other number only the sound call
// is made.
void PetAnimation::ShowPetAnim() {
    RPlayer::PlaySource3ClipIfAny(0);
    // Each turn plays the pet's clip from its start.
    if (AfterAnimation::num == 1)
        setAnimatorOn(Pet_One, true, true);
    else if (AfterAnimation::num == 2)
        setAnimatorOn(Pet_Two, true, true);
}

void PetAnimation::HidePet() {
    setAnimatorOn(Pet_One, false);
    setAnimatorOn(Pet_Two, false);
    // The pause between turns: both pets rest for four seconds, then ShowPetAnim is called by
    // name, so it has to stay in the PF_METHODS list.
    invoke("ShowPetAnim", 4.0f);
}

// ---- NoMoreMoves ----

void NoMoreMoves::start() {
    // The target comes from the scale found at start, so the template's 0.5 ends at 1. Depth scale
    // is left alone.
    const pf::Vec3 s = transform().localScale();
    pf::handletween::scale(gameObject(), {2 * s.x, 2 * s.y, s.z}, 0.5f).ease(pf::Ease::EaseOutBounce);
}

// ---- VectorFrame ----

pf::Vec3 VectorFrame::fromBottomLeft(int x, int y, float s) const {
    return {static_cast<float>(x) * s + s / 2 + BottomL.x, static_cast<float>(y) * s + s / 2 + BottomL.y, z};
}
// Rows count downwards from a top corner and columns count leftwards from a right one, hence the
// subtractions here and below. With s = 2 and the corner at (0, 0), cell (1, 0) is centred on (3,
// -1).
pf::Vec3 VectorFrame::fromTopLeft(int x, int y, float s) const {
    return {static_cast<float>(x) * s + s / 2 + TopL.x, TopL.y - (static_cast<float>(y) * s + s / 2), z};
}
pf::Vec3 VectorFrame::fromTopRight(int x, int y, float s) const {
    return {TopR.x - (static_cast<float>(x) * s + s / 2), TopR.y - (static_cast<float>(y) * s + s / 2), z};
}
pf::Vec3 VectorFrame::fromBottomRight(int x, int y, float s) const {
    return {BottomR.x - (static_cast<float>(x) * s + s / 2), static_cast<float>(y) * s + s / 2 + BottomR.y,
            z};
}

// ---- VisualizedGrid ----

float VisualizedGrid::ratio() const {
    return gm.alive() && gm->boardType == BoardType::Hexagon ? 0.865f : 1.0f;
}
float VisualizedGrid::yOffset() const {
    return gm.alive() && gm->boardType == BoardType::Hexagon ? 0.25f : 0.0f;
}

pf::Vec3 VisualizedGrid::TileSize2D() const {
    const float s = gm.alive() ? gm->size : 1.0f;
    return {s * ratio(), s * ratio(), 0.01f};
}

// Padding narrows the width and height but not the 0.01 depth; without a manager the tile keeps
// its full size.
pf::Vec3 VisualizedGrid::TileSize2DPadded() const {
    const float pad = gm.alive() ? 1 - gm->paddingPercentage / 100 : 1.0f;
    pf::Vec3 t = TileSize2D();
    return {t.x * pad, t.y * pad, t.z};
}

pf::Vec3 VisualizedGrid::cellCentre(int x, int y) const {
    const float s = gm.alive() ? gm->size : 1.0f;
    pf::Vec3 c = Corners.fromBottomLeft(x, y, s);
    if (gm.alive() && gm->boardType == BoardType::Hexagon) {
        // Hexagon columns are packed to 0.865 of their width, measured from the left edge, and
        // neighbouring columns are staggered by half a cell. With s = 1 and the corner at (0, 0),
        // cell (0, 0) lands on (0.4325, 0.75) and cell (1, 0) on (1.2975, 0.25).
        c.x = (static_cast<float>(x) * s + s / 2) * 0.865f + Corners.BottomL.x;
        c.y += (x % 2 == 0 ? 0.25f : -0.25f) * s;
    }
    return c;
}

void VisualizedGrid::editorRedraw() {
    if (!gm.alive()) return;
    // With the default rate of 7, six calls only count and the seventh refreshes the corners and
    // starts over.
    if (++internalTimer >= refreshRate) {
        internalTimer = 0;
        refreshCorners();
    }
}

void VisualizedGrid::refreshCorners() {
    if (!gm.alive()) return;
    const pf::Vec3 p = gm->transform().position();
    const float s = gm->size, W = static_cast<float>(gm->boardWidth), H = static_cast<float>(gm->boardHeight);
    // The board is centred on the manager's position. At the origin, 8 by 10 cells of size 1 give
    // left -4, right 4, top 5 and bottom -5, so the bottom left cell is centred on (-3.5, -4.5).
    const float left = p.x - s * W / 2, right = p.x + s * W / 2, top = p.y + s * H / 2,
                bottom = p.y - s * H / 2;
    Corners.Set({left, top}, {right, top}, {left, bottom}, {right, bottom}, p.z);
}

// ---- Templates ----

namespace boardframe {

namespace {

pf::Ref<pf::GameObject> piece(pf::GameObject& parent, const std::string& name, const std::string& sprite,
                              pf::Vec3 local) {
    auto g = pf::GameObject::create(name, &parent);
    g->addComponent<pf::SpriteRenderer>()->sprite = sprite;
    g->transform().setLocalPosition(local);
    return g;
}

// A pet that bobs for two seconds and reports the end of its turn.
pf::Ref<pf::GameObject> pet(const std::string& name, const std::string& sprite, pf::Vec3 at) {
    // The clip moves the pet within its holder, which keeps its place.
    auto holder = pf::GameObject::create(name + "Place");
    holder->transform().setPosition(at);
    auto g = pf::GameObject::create(name, holder.get());
    g->addComponent<pf::SpriteRenderer>()->sprite = sprite;
    pf::AnimClip clip;
    clip.length = 2.0f;
    clip.loop = false;
    // Five keys half a second apart put the height at 0, 0.35, 0, 0.35 and 0, so the clip ends
    // where it began and can be replayed without a jump.
    for (int k = 0; k <= 4; ++k) {
        pf::AnimKey key;
        key.time = 0.5f * static_cast<float>(k);
        key.position = pf::Vec3{0, k % 2 == 1 ? 0.35f : 0.0f, 0};
        clip.keys.push_back(key);
    }
    // Fires on the last key, as the bob comes to rest.
    clip.events.push_back({2.0f, "AnimDone"});
    auto a = g->addComponent<pf::Animator>();
    a->addState("play", clip);
    g->addComponent<AfterAnimation>();
    // The inner object is returned, not the holder, because setAnimatorOn looks for the Animator
    // on the object it is given.
    return g;
}

}  // namespace

void registerTemplates() {
    pf::registerTemplate("BorderPanal", [] {
        auto root = pf::GameObject::create("BorderPanal");
        piece(*root, "Boxx", "frame_box_0", {0, 0, 0})->addComponent<BoarderPannel>()->pannels = {
            "frame_box_0", "frame_box_1", "frame_box_2", "frame_box_3"};
        piece(*root, "BORDER_top_left", "frame_tl", {-0.75f, 0.75f, -0.1f});
        piece(*root, "BORDER_top_right", "frame_tr", {0.75f, 0.75f, -0.1f});
        piece(*root, "BORDER_bottom_left", "frame_bl", {-0.75f, -0.75f, -0.1f});
        piece(*root, "BORDER_bottom_right", "frame_br", {0.75f, -0.75f, -0.1f});
        piece(*root, "Border_top", "frame_t", {0, 0.75f, -0.1f});
        piece(*root, "Border_right", "frame_r", {0.75f, 0, -0.1f});
        piece(*root, "Border_down", "frame_b", {0, -0.75f, -0.1f});
        piece(*root, "Border_left", "frame_l", {-0.75f, 0, -0.1f});
        // Added after the nine pieces because its awake looks them up by name.
        root->addComponent<BorderController>();
        return root;
    });
    pf::registerTemplate("NoMoreMovesBanner", [] {
        auto g = pf::GameObject::create("NoMoreMovesBanner");
        g->addComponent<pf::SpriteRenderer>()->sprite = "banner";
        // Just in front of the re-colouring banner, at half its size: the bounce
        // to twice this ends on it, and it takes over when this one goes.
        g->transform().setPosition({0, 0, -8.2f});
        g->transform().setLocalScale({0.5f, 0.5f, 1});
        auto text = pf::GameObject::create("Text", g.get());
        auto t = text->addComponent<pf::TextLabel>();
        t->text = "No more moves";
        t->characterSize = 0.2f;
        text->transform().setLocalPosition({0, 0, -0.1f});
        g->addComponent<NoMoreMoves>();
        g->addComponent<Lifespan>();
        return g;
    });
}

pf::Ref<pf::GameObject> buildBackdrop(float width, float height) {
    auto back = pf::GameObject::create("Background");
    back->addComponent<pf::SpriteRenderer>()->sprite = "bg_level_0";
    back->transform().setPosition({0, 0, 50});
    // A view of 10 by 18 units gives scale 1; one of 12 by 18 stretches only the width, to 1.2.
    back->transform().setLocalScale({width / 10.0f, height / 18.0f, 1});
    auto pets = back->addComponent<PetAnimation>();
    // The pictures and pets have to be in place before PetAnimation's start reads them; its awake
    // needs only the theme count.
    pets->Bgs = {"bg_level_0", "bg_level_1", "bg_level_2", "bg_level_3"};
    // Both pets stand 0.9 units in from the lower corners. For a view of 10 by 18 that is x = -4.1
    // and 4.1 at y = -8.1, with depth 40 putting them in front of the backdrop at 50.
    const float low = -height / 2 + 0.9f;
    pets->Pet_One = pet("Pet_One", "pet_0", {-width / 2 + 0.9f, low, 40});
    pets->Pet_Two = pet("Pet_Two", "pet_1", {width / 2 - 0.9f, low, 40});
    return back;
}

}  // namespace boardframe

void PetAnimation::resetStatics() {
    obj = {};
    index = 0;
}
