#include "scenes/ingame_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/InGameOptions.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "engine/Portals.h"
#include "engine/ShuffleAnimation.h"
#include "engine/SpecialPieces.h"
#include "engine/VisualManager.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_screens/LevelPages.h"
#include "level_screens/bar.h"
#include "levels/BoardFrame.h"
#include "levels/BoardLayout.h"
#include "levels/ButtonsHandler.h"
#include "levels/GoalDisplayFit.h"
#include "levels/LevelVO.h"
#include "levels/NewUserHelp.h"
#include "levels/WinningConditions.h"
#include "levels/targetPanelScript.h"
#include "platform/audio.h"
#include "platform/core.h"
#include "platform/render.h"
#include "scenes/ingame_powerups.h"
#include "scenes/ingame_services.h"
#include "scenes/service_objects.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/onMouseDownFun.h"

namespace scenes {

namespace {

using pf::GameObject;
using pf::Ref;

Ref<GameObject> spriteObject(const std::string& name, const std::string& sprite,
                             const std::string& tag = {}) {
    auto g = GameObject::create(name);
    g->addComponent<pf::SpriteRenderer>()->sprite = sprite;
    if (!tag.empty()) g->setTag(tag);
    return g;
}

void spriteTemplate(const std::string& name, const std::string& tag = {}) {
    pf::registerTemplate(name, [name, tag] { return spriteObject(name, name, tag); });
}

// A burst of particles that removes itself.
void effectTemplate(const std::string& name, const std::string& sprite, pf::Color colour, int burst) {
    pf::registerTemplate(name, [=] {
        auto g = GameObject::create(name);
        auto p = g->addComponent<pf::ParticleEmitter>();
        p->sprite = sprite;
        p->startColor = colour;
        p->burst = burst;
        p->duration = 0.3f;
        p->startLifetime = 0.4f;
        p->startSpeed = 2.5f;
        p->startSize = 0.25f;
        g->addComponent<Lifespan>();
        return g;
    });
}

std::string colourName(const std::string& stem, int c, const std::string& suffix) {
    return stem + std::to_string(c) + suffix;
}

std::vector<std::string> perColour(const std::string& suffix) {
    std::vector<std::string> v;
    for (int c = 0; c < 9; ++c) v.push_back(colourName("piece_", c, suffix));
    return v;
}

void registerTemplates() {
    for (int c = 0; c < 9; ++c) {
        spriteTemplate(colourName("piece_", c, ""));
        spriteTemplate(colourName("piece_", c, "_row"), "h_gem");
        spriteTemplate(colourName("piece_", c, "_col"), "v_gem");
        spriteTemplate(colourName("piece_", c, "_bomb"), "zpow_gem");
        spriteTemplate(colourName("piece_", c, "_wave"));
    }
    spriteTemplate("colorbomb");
    spriteTemplate("treasure", "treasure");
    spriteTemplate("treasure_1", "treasure");
    spriteTemplate("treasure_2", "treasure");
    for (const char* f : {"floor_0", "floor_1", "floor_hex", "portal_in", "portal_out"}) spriteTemplate(f);
    for (int d = 0; d < 3; ++d) {
        spriteTemplate("frost_" + std::to_string(d), "Frost");
        spriteTemplate("lock_" + std::to_string(d));
        spriteTemplate("glass_" + std::to_string(d));
        spriteTemplate("bear_" + std::to_string(d));
    }
    for (int d = 0; d < 4; ++d) spriteTemplate("rock_" + std::to_string(d));
    pf::registerTemplate("cell_score_label", [] {
        auto g = GameObject::create("cell_score_label");
        auto t = g->addComponent<pf::TextLabel>();
        t->fontSize = 24;
        t->characterSize = 0.2f;
        g->addComponent<HUDPopUp>();
        return g;
    });
    effectTemplate("effect_destroy", "spark", {1, 1, 0.8f, 1}, 10);
    effectTemplate("effect_row", "beam_h", {1, 1, 1, 1}, 1);
    effectTemplate("effect_col", "beam_v", {1, 1, 1, 1}, 1);
    effectTemplate("effect_diagonal", "spark", {1, 1, 1, 1}, 16);
    effectTemplate("effect_star", "star_small", {1, 0.9f, 0.3f, 1}, 8);
    effectTemplate("effect_rainbow", "confetti_0", {1, 1, 1, 1}, 16);
    effectTemplate("effect_bomb", "flash", {1, 0.7f, 0.3f, 1}, 20);
    effectTemplate("effect_rock", "smoke", {0.6f, 0.55f, 0.5f, 1}, 12);
    effectTemplate("effect_lock", "spark", {0.8f, 0.8f, 0.9f, 1}, 10);
    effectTemplate("effect_ice", "spark", {0.7f, 0.9f, 1, 1}, 12);
    effectTemplate("effect_glass", "spark", {0.8f, 1, 1, 1}, 12);
    effectTemplate("effect_convert", "ring", {1, 1, 1, 1}, 6);
    effectTemplate("effect_treasure", "ray_burst", {1, 0.85f, 0.3f, 1}, 6);
    boardframe::registerTemplates();  // frame pieces, pets, no-more-moves banner
    powerups::registerTemplates();    // combo banners, the lollipop's burst
    ingame::registerSparkTemplate();
}

template <class T>
Ref<T> addType(GameObject& holder, std::vector<std::string> skins, int score) {
    auto t = holder.addComponent<T>();
    t->skin = std::move(skins);
    t->scorePerCube = score;
    return t;
}

template <class T>
Ref<T> addPanel(GameObject& holder, std::vector<std::string> skins, bool inFront, bool startingPiece,
                bool noSkin, bool defaultPanel, int defaultStrength) {
    auto t = holder.addComponent<T>();
    t->skin = std::move(skins);
    t->isInFront = inFront;
    t->hasStartingPiece = startingPiece;
    t->hasNoSkin = noSkin;
    t->hasDefaultPanel = defaultPanel;
    t->defaultStrength = defaultStrength;
    return t;
}

std::vector<std::string> strengths(const std::string& stem, int n) {
    std::vector<std::string> v;
    for (int d = 0; d < n; ++d) v.push_back(stem + std::to_string(d));
    return v;
}

// ---- Goal displays (goal tracker) ----
Ref<pf::TextLabel> goalText(const std::string& name, GameObject* parent, pf::Vec3 pos, int font,
                            float charSize) {
    auto g = GameObject::create(name, parent);
    auto t = g->addComponent<pf::TextLabel>();
    t->fontSize = font;
    t->characterSize = charSize;
    g->transform().setLocalPosition(pos);
    return t;
}

// The head-up row above the board: the score box at the left, the moves (or
// clock) box at the right and the goal strip's backing between them. Its boxes
// are laid out in the row's own frame, the units of their entrance's resting
// places; the frame is scaled so that the row spans the screen's width.
struct HudLayout {
    float c = 1;                 // cell size
    float top = 0;               // the board's top edge
    float halfW = 4, halfH = 7;  // half the visible world
    float M = 1;                 // the screen-fitting multiplier
    float f = 1;                 // world units per frame unit
    pf::Vec3 origin;             // the frame's origin in the world
    float stripX = 0;            // the goal strip's backing, in frame units

    static constexpr float kMovesBoxScale = 3.5f;
    float tileW() const { return pf::spriteWorldSize("hud_tile").x; }
    float rowHalfH() const {
        return 0.5f * targetPanelScript::kPanelScale * M * pf::spriteWorldSize("hud_tile").y;
    }
    float scoreRight() const {
        return (targetPanelScript::kScoreX + 0.5f * targetPanelScript::kScoreBoxScaleX * tileW()) * M;
    }
    float movesLeft() const { return (targetPanelScript::kMovesX - 0.5f * kMovesBoxScale * tileW()) * M; }
    void place() {
        const float left =
            (targetPanelScript::kScoreX - 0.5f * targetPanelScript::kScoreBoxScaleX * tileW()) * M;
        const float right = (targetPanelScript::kMovesX + 0.5f * kMovesBoxScale * tileW()) * M;
        f = 0.97f * halfW / std::max((right - left) / 2, 1e-3f);
        origin = {-f * (left + right) / 2, top + 0.3f * c + f * rowHalfH(), -5};
        stripX = (scoreRight() + movesLeft()) / 2;
    }
    pf::Vec3 world(float x, float y) const { return {origin.x + f * x, origin.y + f * y, origin.z}; }
    // The strip backing's resting size in the world.
    float stripW() const {
        return f * targetPanelScript::kPanelScale * M * pf::spriteWorldSize("hud_strip").x;
    }
    float stripH() const {
        return f * targetPanelScript::kPanelScale * M * pf::spriteWorldSize("hud_strip").y;
    }
};

// The goal strip's box in the head-up row, the list's holder, the intro panel
// over a dimmed board, and the head-up labels the goal tracker writes.
void buildGoalDisplays(WinningConditions& wc, const Ref<pf::TextLabel>& movesValue,
                       const Ref<pf::TextLabel>& timeValue, const Ref<pf::TextLabel>& movesCaption,
                       const HudLayout& hud) {
    const float cellSize = hud.c;
    wc.isMaxMovesGame = true;
    wc.movesText = movesValue;
    wc.timeText = timeValue;
    wc.movesLabel = movesCaption;
    // Text templates: copied (scale included), never shown. The strip's score is
    // written at font 100 and character size 0.36, so its template's scale brings
    // that to the height of the counts.
    auto templates = GameObject::create("GoalTextTemplates");
    templates->setActive(false);
    auto stripText = goalText("targetTextHolder", templates.get(), {}, 40, 0.95f);
    stripText->transform().setLocalScale({0.24f, 0.24f, 1});
    wc.targetTextHolder = stripText->object();
    wc.textHolder = goalText("textHolder", templates.get(), {}, 40, 0.17f)->object();

    // The strip is fitted into its backing between the score and the moves once it is laid out.
    auto strip = GameObject::create("placeholderPanel");
    const pf::Vec3 box = hud.world(hud.stripX, 0);
    strip->transform().setPosition({box.x, box.y, box.z});
    strip->transform().setLocalScale({0.55f * cellSize, 0.55f * cellSize, 1});
    wc.placeholderPanel = strip;
    auto treasureText = goalText("TreasureText", strip.get(), {}, 40, 0.95f);
    treasureText->transform().setLocalScale({0.24f, 0.24f, 1});
    wc.treasureText = treasureText;
    auto fit = strip->addComponent<GoalStripFit>();
    fit->centre = box;
    fit->width = hud.stripW() - 0.3f * hud.stripH();
    fit->height = 0.88f * hud.stripH();
    fit->maxScale = 0.6f * cellSize;
    fit->wc = wc.object()->getComponent<WinningConditions>();

    // The list's own holder, off screen; the level pages' holder replaces it when they exist.
    auto list = GameObject::create("LCtargetObjsHolder");
    list->transform().setPosition({0, -100, -10});
    wc.LCtargetObjsHolder = list;

    // The intro panel slides in and out on its own; its root only scales and seats it.
    auto introRoot = GameObject::create("GoalIntro");
    introRoot->transform().setPosition({0, 0, -8});
    auto intro = GameObject::create("HintTargetHolder", introRoot.get());
    intro->transform().setPosition({30, 0, -8});
    intro->transform().setLocalScale({0, 1, 1});
    // The dimmer covers the whole level, the pause and back buttons included, and
    // takes the presses over it: only the intro's OK answers while it shows.
    auto dimmer = spriteObject("HintTargetDimmer", "dimmer");
    dimmer->transform().setParent(&intro->transform(), false);
    dimmer->getComponent<pf::SpriteRenderer>()->sortingLayer = levelpages::kSortingLayer;
    dimmer->addComponent<pf::BoxCollider>()->size = {1, 1, 0.1f};
    auto back = spriteObject("HintTargetBack", "panel");
    back->transform().setParent(&intro->transform(), false);
    back->transform().setLocalPosition({0, 0, -3});
    // Where the tracker puts it on levels without a score goal: under the entries.
    goalText("texthint", intro.get(), {0, -3, -4}, 40, 0.15f)->text = "Reach these goals";
    wc.HintTargetHolder = intro;
    auto introFit = introRoot->addComponent<GoalIntroFit>();
    introFit->holder = intro;
    introFit->back = back;
    introFit->dimmer = dimmer;
    introFit->frontLayer = kGoalIntroSortingLayer;
    introFit->halfW = hud.halfW;
    introFit->halfH = hud.halfH;
    introFit->maxScale = 0.9f * cellSize;
    // The balloon moves in its own frame, which the fit above scales and seats
    // over the panel's corner once the panel's size is known.
    auto balloonFrame = GameObject::create("hintBaloonFrame");
    balloonFrame->transform().setPosition({0, 0, -12.5f});  // in front of the panel it sits on
    auto balloon = spriteObject("hintBaloon", "hint_balloon");
    balloon->transform().setParent(&balloonFrame->transform(), false);
    balloon->transform().setLocalPosition({30, 0, 0});
    wc.hintBaloon = balloon;
    introFit->balloonFrame = balloonFrame;
    introFit->balloon = balloon;
    // The OK button moves in a frame of its own too, sized to the screen rather
    // than the board, and seated so that its resting place is just above the
    // power-up strip: on small boards the world's units are large and the
    // button's resting place would cover the strip and the buttons under it.
    const powerups::Place under{hud.c, -hud.top, hud.halfW, hud.halfH};
    const float okH = kGoalIntroOkScale * pf::spriteWorldSize("button_green").y;
    const float f = 0.125f * hud.halfH / std::max(okH, 1e-3f);
    const float okY = powerups::stripTop(under) + 0.65f * okH * f;
    auto okFrame = GameObject::create("targetOkFrame");
    okFrame->transform().setPosition({0, okY - kGoalIntroOkY * f, 0});
    okFrame->transform().setLocalScale({f, f, 1});
    introFit->okFrame = okFrame;
    auto ok = spriteObject("targetOkBtn", "button_green");
    ok->transform().setParent(&okFrame->transform(), false);
    ok->transform().setLocalPosition({0, -25, kGoalIntroOkZ});
    ok->transform().setLocalScale({kGoalIntroOkScale, kGoalIntroOkScale, 1});
    ok->addComponent<pf::BoxCollider>();
    ok->addComponent<onMouseDownFun>();
    goalText("targetOkLabel", ok.get(), {0, 0, -0.1f}, 40, 0.1f)->text = "OK";
    wc.targetOkBtn = ok;
}

// ---- Tutorial layer ----
// Our words for the tutorial steps, by step number.
std::vector<std::string> tutorialLines() {
    std::vector<std::string> l(29);
    l[0] = "Swap two pieces to line\nup three of a kind!";
    l[1] = "Well done! Now match\nthese ones.";
    l[2] = "Reach the target score\nbefore your moves end.";
    l[4] = "Line up four to make\na striped piece!";
    l[5] = "A striped piece clears\na whole row.";
    l[6] = "Match the striped piece\nto set it off!";
    l[7] = "Your moves are\ncounted here.";
    l[9] = "Match five in a T or\nan L for a bomb!";
    l[10] = "Now set the bomb off.";
    l[11] = "Bombs clear everything\naround them.";
    l[13] = "Line up five for\na colour bomb!";
    l[14] = "Swap the colour bomb\nwith a piece.";
    l[16] = "Frost melts when you\nmatch beside it.";
    l[18] = "Bring the treasure down\nto the bottom!";
    l[19] = "Treasures leave through\nthe bottom row.";
    l[21] = "Rocks break when you\nmatch next to them.";
    l[23] = "Glass shatters when its\npiece is matched.";
    l[25] = "Locked pieces open\nwith a match.";
    l[27] = "Free the bears by\nmatching beside them.";
    return l;
}

// The dark overlay, the message box, the pointer, the OK and skip buttons, in a
// frame 40 units high like the pages' (the steps' places are in that frame);
// everything stays on the board's layer, so the lifted pieces show in front of
// the overlay.
void buildTutorialLayer(GameManager& gm, const pf::Camera& camera) {
    const float half = camera.orthographicSize;
    const float s = std::min(half / 20.0f, half * std::max(0.1f, camera.aspect()) / 14.5f);
    const pf::Vec3 c = camera.transform().position();

    auto overlay = spriteObject("transparentBg", "dimmer");
    overlay->transform().setPosition({c.x, c.y, -5.5f});
    overlay->transform().setLocalScale({half * camera.aspect() * 2.2f, half * 2.2f, 1});
    overlay->setActive(false);
    gm.transparentBg = overlay;

    auto holder = GameObject::create("NewUserHelp");
    holder->transform().setPosition({c.x, c.y, 0});
    holder->transform().setLocalScale({s, s, 1});
    auto help = holder->addComponent<NewUserHelp>();
    auto layer = GameObject::create("NewUserHelpa", holder.get());
    layer->setActive(false);
    gm.NewUserHelpa = layer;

    auto box = spriteObject("messagebox", "message_box");
    box->transform().setParent(&layer->transform(), false);
    box->transform().setLocalPosition({0, 35, -5.721752f});
    // Big enough that its words read at 14 px on the 540 x 960 screen.
    box->transform().setLocalScale({2.85f, 2.85f, 1});
    auto words = goalText("messageText", box.get(), {0, 0.1f, -0.05f}, 40, 0.1f);
    words->color = {0.25f, 0.15f, 0.35f, 1};
    // The longest lines are wider than the balloon at this size: they narrow to fit.
    words->gameObject().addComponent<HudTextFit>()->maxWidth = 0.86f * pf::spriteWorldSize("message_box").x;
    help->messagebox = box;
    help->messageTexture = std::vector<std::string>(29, "message_box");
    help->messageLines = tutorialLines();

    auto arrow = spriteObject("arrowdirection", "map_marker");
    arrow->transform().setParent(&layer->transform(), false);
    arrow->transform().setLocalPosition({-27, -4.786598f, -8.893459f});
    arrow->transform().setLocalScale({2, 2, 1});
    help->arrowdirection = arrow;

    auto ok = spriteObject("okBtn", "button_ok");
    ok->transform().setParent(&layer->transform(), false);
    ok->transform().setLocalPosition({50, -2, -5.8f});
    ok->transform().setLocalScale({2.4f, 2.4f, 1});
    ok->addComponent<pf::BoxCollider>()->size = {1.2f, 1.2f, 0.1f};
    ok->addComponent<ButtonsHandler>();
    help->okbtn = ok;

    auto skip = spriteObject("skip", "button_grey");
    skip->transform().setParent(&layer->transform(), false);
    // It slides down from above to the top of the screen, over the star bar: clear
    // of the board, the power-up strip and the buttons under them.
    skip->transform().setLocalPosition({0, 30, -5.8f});
    help->skipY = 0.88f * half / s;
    skip->transform().setLocalScale({2, 2, 1});
    skip->addComponent<pf::BoxCollider>()->size = {3, 1.1f, 0.1f};
    skip->addComponent<LoadThisLevel>();
    goalText("skipLabel", skip.get(), {0, 0.02f, -0.05f}, 40, 0.14f)->text = "Skip";
    help->skip = skip;
}
// ---- The level scene's parts, in the order buildInGame makes them ----

// The main camera: the whole board and the rows above and below it in view.
Ref<pf::Camera> boardCamera(int w, int h, float cellSize) {
    auto cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    auto camera = cam->addComponent<pf::Camera>();
    const float aspect = std::max(0.1f, camera->aspect());
    const float halfWidth = (static_cast<float>(w) * cellSize + 1.0f) / 2.0f;
    camera->orthographicSize = std::max(halfWidth / aspect, (static_cast<float>(h) * cellSize + 6.0f) / 2.0f);
    cam->transform().setPosition({0, 0, -10});
    return camera;
}

// Piece types, in type order.
Ref<GameObject> pieceTypes() {
    auto pieces = GameObject::create("PieceManager");
    addType<NormalPiece>(*pieces, perColour(""), 20);
    addType<HorizontalPiece>(*pieces, perColour("_row"), 30);
    addType<VerticalPiece>(*pieces, perColour("_col"), 30);
    addType<BombPiece>(*pieces, perColour("_bomb"), 40);
    addType<SpecialFive>(*pieces, std::vector<std::string>(9, "colorbomb"), 50)->FivepowerAnim =
        ingame::kColourSpark;
    addType<SpecialSix>(*pieces, perColour("_wave"), 50);
    addType<TreasurePiece>(*pieces, {"treasure", "treasure_1", "treasure_2"}, 0);
    return pieces;
}

// Panel types, in the order of the level file's panel digits.
Ref<GameObject> panelTypes() {
    auto panels = GameObject::create("PanelManager");
    addPanel<BasicPanel>(*panels, {}, false, true, true, true, 1);
    addPanel<EmptyPanel>(*panels, {}, false, false, true, false, 1);
    addPanel<FrostPanel>(*panels, strengths("frost_", 3), true, true, false, true, 1);
    addPanel<LockedPanel>(*panels, strengths("lock_", 3), true, true, false, true, 1);
    addPanel<RockPanel>(*panels, strengths("rock_", 4), false, false, false, true, 1);
    addPanel<ShadedPanel>(*panels, strengths("glass_", 3), false, true, false, true, 1);
    addPanel<PortalA>(*panels, {"portal_in"}, false, true, false, true, 1);
    addPanel<PortalB>(*panels, {"portal_out"}, false, true, false, true, 1);
    addPanel<bearRescue>(*panels, strengths("bear_", 3), false, true, false, true, 1);
    return panels;
}

// The labels of the head-up row that the level object and the goal tracker write.
struct HudLabels {
    Ref<pf::TextLabel> score, movesCaption, moves, time, target;
};

// The head-up row above the board: score, goal strip backing and moves (or clock).
HudLabels headUpRow(const HudLayout& hud, float cellSize) {
    auto row = GameObject::create("HeadUpRow");
    row->transform().setPosition(hud.origin);
    row->transform().setLocalScale({hud.f, hud.f, 1});
    // Every box and text waits out of sight (boxes and backing at no size) until
    // the entrance springs them to their places; character sizes are in frame units.
    const float M = hud.M, offX = 30 * M;
    auto label = [&](const std::string& name, GameObject* parent, pf::Vec3 at, int fontSize, float charSize) {
        auto g = GameObject::create(name, parent ? parent : row.get());
        auto t = g->addComponent<pf::TextLabel>();
        t->fontSize = fontSize;
        t->characterSize = charSize;
        g->transform().setLocalPosition(at);
        return t;
    };
    auto box = [&](const std::string& name, const std::string& art, pf::Vec3 at, pf::Vec3 scale) {
        auto g = spriteObject(name, art);
        g->transform().setParent(&row->transform(), false);
        g->transform().setLocalPosition(at);
        g->transform().setLocalScale(scale);
        return g;
    };
    HudLabels out;
    constexpr float kCaptionY = 1.12f, kValueY = -0.56f;
    auto scoreBox = box("scoreBox", "hud_tile", {-offX, 0, 0.1f}, {0, 0, 1});
    // The caption rides in the score box; its own scale undoes the box's resting scale.
    const pf::Vec3 boxScale{targetPanelScript::kScoreBoxScaleX * M, targetPanelScript::kScoreBoxScaleY * M,
                            1};
    auto scoreCaption = label("ScoreCaption", scoreBox.get(), {0, kCaptionY / boxScale.y, -0.1f}, 24, 0.36f);
    scoreCaption->text = "SCORE";
    scoreCaption->transform().setLocalScale({1 / boxScale.x, 1 / boxScale.y, 1});
    out.score = label("Scoretxt", nullptr, {-offX, kValueY, 0}, 44, 0.44f);
    out.score->object()->addComponent<HudTextFit>()->maxWidth = 0.86f * boxScale.x * hud.tileW();
    box("movesBox", "hud_tile", {offX, 0, 0.1f},
        {HudLayout::kMovesBoxScale * M, HudLayout::kMovesBoxScale * M, 1});
    out.movesCaption = label("MovesLabel", nullptr, {offX, kCaptionY, 0}, 24, 0.36f);
    out.movesCaption->text = "MOVES";
    out.moves = label("MovesText", nullptr, {offX, kValueY, 0}, 44, 0.44f);
    out.time = label("TimeText", nullptr, {offX, kValueY, 0}, 44, 0.44f);
    auto stripBack = box("GoalStripBack", "hud_strip", {hud.stripX, 0, 0.1f}, {0, 0, 1});
    auto entrance = row->addComponent<targetPanelScript>();
    entrance->panelBackGround = stripBack;
    entrance->movesTxt = out.moves->object();
    entrance->movesLbl = out.movesCaption->object();
    entrance->timeTxt = out.time->object();
    out.target = GameObject::create("TargetText")->addComponent<pf::TextLabel>();
    out.target->fontSize = 32;
    out.target->characterSize = 0.25f * cellSize;
    out.target->transform().setPosition(hud.world(hud.stripX, 0));
    return out;
}

// The star bar over the head-up row. Its length runs 0 .. 65 in its own units:
// the fill's holder maps 65 of them onto the backing's width.
void starBar(const HudLayout& hud, float cellSize) {
    auto barHolder = GameObject::create("StarBar");
    barHolder->transform().setPosition({0, hud.top + 2.4f * cellSize, -5});
    // At most 90 % of the screen's width on narrow boards.
    const float barSize =
        std::min(1.2f * cellSize, 1.8f * hud.halfW / std::max(pf::spriteWorldSize("bar_back").x, 1e-3f));
    barHolder->transform().setLocalScale({barSize, barSize, 1});
    auto barBack = spriteObject("BarBack", "bar_back");
    barBack->transform().setParent(&barHolder->transform(), false);
    // The fill grows from the bar's left end: "Barscale" sits there and its x
    // scale (0 .. 65, mapped onto the bar's width) stretches the art rightwards.
    const float barWidth = pf::spriteWorldSize("bar_back").x;
    auto fillHolder = GameObject::create("BarFill");
    fillHolder->transform().setParent(&barHolder->transform(), false);
    fillHolder->transform().setLocalPosition({-barWidth / 2, 0, -0.1f});
    fillHolder->transform().setLocalScale({1.0f / 65.0f, 1.0f / 3.3f, 1});
    auto barScale = GameObject::create("Barscale");
    barScale->transform().setParent(&fillHolder->transform(), false);
    auto fillArt = spriteObject("BarscaleArt", "bar_fill");
    fillArt->transform().setParent(&barScale->transform(), false);
    fillArt->transform().setLocalPosition({barWidth / 2, 0, 0});
    auto starBar = barHolder->addComponent<bar>();
    // Each mark flies to its slot at (x, 13.2) of its own holder; the holders
    // put those slots on the bar where its length reaches 15, 35 and 60 of 65.
    constexpr float kMarkScale = 1.3f;
    const float slots[] = {-2.66f, -0.32f, 2.05f};
    const float thresholds[] = {15, 35, 60};
    for (int k = 0; k < 3; ++k) {
        auto slot = GameObject::create("StarSlot" + std::to_string(k + 1));
        slot->transform().setParent(&barHolder->transform(), false);
        const float at = -barWidth / 2 + barWidth * thresholds[k] / 65.0f;
        slot->transform().setLocalPosition({at - kMarkScale * slots[k], -13.2f * kMarkScale, -0.2f});
        slot->transform().setLocalScale({kMarkScale, kMarkScale, 1});
        auto star = spriteObject("Star" + std::to_string(k + 1), "star");
        star->transform().setParent(&slot->transform(), false);
        star->transform().setLocalPosition({slots[k], 13.2f, -0.4f});
        star->transform().setLocalScale({0, 0, 0});
        starBar->Stars[static_cast<size_t>(k)] = star;
    }
}

// The piece manager of the level object, with its types and the options.
Ref<GameManager> addBoard(GameObject& panel, const InGameOptions& options, const Ref<GameObject>& pieces,
                          const Ref<GameObject>& panels) {
    auto gm = panel.addComponent<GameManager>();
    panel.addComponent<pf::ClipRect>();  // the board's pieces and panels show only over the board
    gm->boardType = options.boardType;
    gm->usingPoolManager = options.pooling;
    gm->size = options.cellSize;
    gm->eliminatePreStartMatch = options.eliminatePreStartMatch;
    gm->currentGravity = options.gravity;
    gm->newPieceMode = options.newPieceMode;
    gm->pieceManager = pieces;
    gm->panelManager = panels;
    return gm;
}

// The board's floors, its cells' score labels and the head-up labels it writes.
Ref<VisualManager> addVisuals(GameObject& panel, const HudLabels& labels) {
    auto vm = panel.addComponent<VisualManager>();
    vm->defaultSquareBackPanel = "floor_0";
    vm->defaultSquareBackPanel2 = "floor_1";
    vm->defaultHexBackPanel = "floor_hex";
    vm->scoreHUD = "cell_score_label";
    vm->scoreTxtObject = labels.score;
    vm->movesTxtObject = labels.moves;
    vm->TargetTxtObject = labels.target;
    return vm;
}

// Board sound: effects on the panel's own source, the music on a looping one.
void addBoardSound(GameObject& panel) {
    auto audio = panel.addComponent<AudioPlayer>();
    audio->player = panel.addComponent<pf::AudioSource>();
    audio->bgmPlayer = GameObject::create("LevelMusic")->addComponent<pf::AudioSource>();
    audio->bgmPlayer->loop = true;
    audio->useDefaultClips();
}

// The effect templates of the board's powers, blockers and banners.
Ref<CustomAnimations> addEffects(GameObject& panel) {
    auto anims = panel.addComponent<CustomAnimations>();
    anims->PieceDestroyEffect = "effect_destroy";
    anims->horizontalAnim = "effect_row";
    anims->verticalAnim = "effect_col";
    anims->TRBLAnim = "effect_diagonal";
    anims->TLBRAnim = "effect_diagonal";
    anims->starAnim = "effect_star";
    anims->rainbowAnim = "effect_rainbow";
    anims->bombAnim = "effect_bomb";
    anims->rockAnim = "effect_rock";
    anims->lockAnim = "effect_lock";
    anims->iceAnim = "effect_ice";
    anims->shadedAnim = "effect_glass";
    anims->convertingAnim = "effect_convert";
    anims->treasureCollectedAnim = "effect_treasure";
    anims->noMoreMoves = "NoMoreMovesBanner";
    return anims;
}

// The "no more moves" banner, hidden until used.
void noMovesBanner() {
    auto banner = spriteObject("ShuffleAnimation", "banner");
    banner->transform().setPosition({0, 0, -8});
    auto bannerText = GameObject::create("Text", banner.get());
    bannerText->addComponent<pf::TextLabel>()->text = "No more moves";
    bannerText->getComponent<pf::TextLabel>()->characterSize = 0.2f;
    bannerText->transform().setLocalPosition({0, 0, -0.1f});
    banner->addComponent<ShuffleAnimation>();
}

// Shows its object while the object it sits on is shown.
class ShownWithMe : public pf::Component {
  public:
    Ref<GameObject> follower;
    void onEnable() override {
        if (follower.alive()) follower->setActive(true);
    }
    void onDisable() override {
        if (follower.alive()) follower->setActive(false);
    }
};

// The tutorial's dimmer covers the power-up strip, which takes no press then: a
// box of its own over the strip, there while the dimmer is. The board under the
// dimmer stays live for the step's move and the lifted pieces.
void tutorialCoversStrip(GameObject& overlay) {
    auto back = pf::find("BoosterPanel/BoosterStripBack");
    auto art = back ? back->getComponent<pf::SpriteRenderer>() : Ref<pf::SpriteRenderer>{};
    if (!art) return;
    const pf::Bounds b = art->bounds();
    auto catcher = GameObject::create("transparentBgOverStrip");
    catcher->transform().setPosition({b.center.x, b.center.y, overlay.transform().position().z});
    catcher->addComponent<pf::BoxCollider>()->size = {2 * b.extents.x, 2 * b.extents.y, 0.1f};
    catcher->setActive(overlay.activeSelf());
    overlay.addComponent<ShownWithMe>()->follower = catcher;
}

// The marker on a pressed piece.
void selectionMarker(GameManager& gm, float cellSize) {
    auto marker = spriteObject("SelectedPiece", "ring");
    marker->transform().setLocalScale({cellSize, cellSize, 1});
    marker->transform().setPositionZ(-1);
    gm.selecetedcandyobj = marker;
}
}  // namespace

void buildInGame(const InGameOptions& options) {
    const LevelVO& rec = levelRecord();
    const float cellSize = options.cellSize;
    const int w = std::max(1, rec.bwidth), h = std::max(1, rec.bheight);

    auto camera = boardCamera(w, h, cellSize);
    const float aspect = std::max(0.1f, camera->aspect());
    boardframe::buildBackdrop(camera->orthographicSize * 2 * aspect, camera->orthographicSize * 2);
    auto pieces = pieceTypes();
    auto panels = panelTypes();

    // Head-up row above the board (score, goal strip, moves) and the star bar over it.
    const float top = static_cast<float>(h) * cellSize / 2.0f;
    HudLayout hud;
    hud.c = cellSize;
    hud.top = top;
    hud.halfH = camera->orthographicSize;
    hud.halfW = camera->orthographicSize * aspect;
    hud.M = UIResolutionSet::Multiplier > 0 ? UIResolutionSet::Multiplier : 1.0f;
    hud.place();
    const HudLabels labels = headUpRow(hud, cellSize);
    starBar(hud, cellSize);

    // The level object.
    auto panel = GameObject::create("GameManagerPanel");
    auto gm = addBoard(*panel, options, pieces, panels);
    auto goals = panel->addComponent<WinningConditions>();
    goals->trackGoals = options.goals;
    if (options.goals) buildGoalDisplays(*goals, labels.moves, labels.time, labels.movesCaption, hud);
    auto vm = addVisuals(*panel, labels);
    auto layout = panel->addComponent<BoardLayout>();
    layout->gm = gm;
    layout->panelScripts = panels->getComponents<PanelDefinition>();
    layout->pieceScripts = pieces->getComponents<PieceDefinition>();
    addBoardSound(*panel);
    auto anims = addEffects(*panel);
    panel->addComponent<VisualizedGrid>()->gm = gm;  // the layout editor's grid; draws nothing in play

    // Player moves, the tutorial over the board, and the in-level power-ups under
    // it with the free-swap hand and the combo banner.
    noMovesBanner();
    if (options.goals) buildTutorialLayer(*gm, *camera);
    selectionMarker(*gm, cellSize);
    powerups::Place strip;
    strip.cell = cellSize;
    strip.boardBottom = -top;
    strip.halfW = hud.halfW;
    strip.halfH = hud.halfH;
    powerups::build(strip, *vm, *anims, camera->object());
    if (gm->transparentBg.alive()) tutorialCoversStrip(*gm->transparentBg);
}

void registerInGame() {
    registerTemplates();
    pf::registerScene("InGame", 3, [] {
        // The level scene is laid out in its own frame at a multiplier of 1; the map's
        // fitting (another design frame) must not move its pages onto the screen.
        UIResolutionSet::Multiplier = 1.0f;
        UIResolutionSet::isDefaultResolution = false;
        // No level handed over yet: the chosen level from the level file; the
        // built-in level only when that fails.
        if (TargetBoard::PregameValues.empty() && !levelstart::openChosenLevel())
            levelstart::openBuiltInLevel();
        InGameOptions game;
        game.goals = true;
        buildInGame(game);
        // The head-up panel of collect goals; the goal tracker expects it in the scene.
        pf::GameObject::create("CollectGamePanel");
        auto pages = levelpages::buildLevelPages();
        ingame::coinPanel(*pages);
        ingame::pagesCover(*pages);
        ingame::soundPlayer();
        ingame::cover();
        addStartupServices();
        // The strip's camera sees as much of the world as the level's own camera.
        auto cam = pf::find("Main Camera");
        auto view = cam ? cam->getComponent<pf::Camera>() : pf::Ref<pf::Camera>{};
        addScoreStrip(view ? view->orthographicSize : 5);
    });
}

}  // namespace scenes
