/*
 * Builds the friends and requests pop-ups, their list tiles and the mail button with its counter
 * entirely in code, out of small helpers for sprites, labels, colliders, tabs and list windows.
 * Factory functions are registered under template names, and addFriendsHub writes those same names
 * into the FBMainMenu hub, so the strings must match in both places. List content lives on
 * kFriendsListLayer: the main camera stops drawing that layer and each pop-up's own scroll camera
 * draws nothing else, which clips the lists to their window. A main camera has to exist before a
 * pop-up is built, since its size, aspect and depth determine the layout.
 */
#include "scenes/friends_popups.h"

#include <algorithm>
#include <string>

#include "platform/render.h"
#include "services/FBMainMenu.h"
#include "services/FriendsLists.h"
#include "services/FriendsPopupButtons.h"

namespace scenes {

namespace {

using pf::GameObject;
using pf::Ref;

// Above every page of the map.
constexpr int kPopupSortingLayer = 70;
// A pop-up's content sits this far in front of its root, ahead of the pages it opens over.
constexpr float kContentZ = -8;

// How a pop-up fits the main camera: laid out for a view 16 units high, scaled
// with the view, but never so large that it shows while parked at y 30.
struct Fit {
    // Factor applied to x and y of a pop-up's content. The defaults of this struct serve when
    // there is no main camera, and they also lead to a scale of 1.
    float scale = 1;
    // Half the height of the main view in world units, so 8 means a view 16 units high.
    float mainSize = 8;
    float aspect = 0.5625f;
    // Depth of the main camera; scrollCamera adds 1 to it to be drawn afterwards.
    float depth = 0;
};
Fit fit() {
    Fit f;
    if (auto main = pf::Camera::main()) {
        f.mainSize = main->orthographicSize;
        f.aspect = main->aspect();
        f.depth = main->depth;
    }
    // The second term keeps 5.6 scaled units below y 30 at least half a unit above the top of a
    // view centred on y 0. Size 8 gives min(1, 3.84) = 1; size 20 gives min(2.5, 1.70) = 1.70, so
    // there the parking limit decides. The outer max holds the result at 0.5 or more.
    f.scale = std::max(0.5f, std::min(f.mainSize / 8.0f, (30.0f - f.mainSize - 0.5f) / 5.6f));
    return f;
}

// Position and scale are local to the parent, so anything placed under a pop-up's content is also
// multiplied by the fit scale. Callers that need a layer other than the pop-up one must overwrite
// sortingLayer afterwards.
Ref<GameObject> sprite(const std::string& name, const std::string& art, GameObject* parent, pf::Vec3 at,
                       pf::Vec3 scale = {1, 1, 1}) {
    auto g = GameObject::create(name, parent);
    auto r = g->addComponent<pf::SpriteRenderer>();
    r->sprite = art;
    r->sortingLayer = kPopupSortingLayer;
    g->transform().setLocalPosition(at);
    g->transform().setLocalScale(scale);
    return g;
}

Ref<pf::TextLabel> label(const std::string& name, GameObject* parent, pf::Vec3 at, const std::string& text,
                         int fontSize = 32, float charSize = 0.1f) {
    auto g = GameObject::create(name, parent);
    auto t = g->addComponent<pf::TextLabel>();
    t->text = text;
    t->fontSize = fontSize;
    t->characterSize = charSize;
    t->sortingLayer = kPopupSortingLayer;
    // Text takes order 2 within the shared sorting layer, while sprite() leaves the order at its
    // default.
    t->sortingOrder = 2;
    g->transform().setLocalPosition(at);
    return t;
}

void collider(GameObject& g, pf::Vec3 size) { g.addComponent<pf::BoxCollider>()->size = size; }

// Reaches only the children attached at the time of the call, so the tile factories run it last,
// once every part is in place.
void setLayerAll(GameObject& g, int layer) {
    g.setLayer(layer);
    for (int i = 0; i < g.childCount(); ++i) setLayerAll(*g.child(i), layer);
}

// A camera that draws only the lists' layer inside the list window (a world
// rectangle around the window's centre, as the main camera shows it), in front
// of the main camera.
Ref<GameObject> scrollCamera(GameObject* parent, pf::Vec2 halfSize, const Fit& f) {
    auto g = GameObject::create("ScrollCamera", parent);
    g->transform().setLocalPosition({0, 0, -10});
    auto cam = g->addComponent<pf::Camera>();
    cam->depth = f.depth + 1;
    cam->cullingMask = 1u << kFriendsListLayer;
    // Keeps the picture the main camera has already drawn, so the window's backdrop stays visible
    // behind the list.
    cam->clearColor = false;
    // The view height and the viewport height shrink by the same ratio, so a list unit covers as
    // many pixels here as in the main camera and the tiles line up with the panel around them.
    cam->orthographicSize = halfSize.y * f.scale;
    float h = halfSize.y * f.scale / (2 * f.mainSize);  // half height as a share of the screen height
    float w = halfSize.x * f.scale / (2 * f.mainSize * f.aspect);  // half width likewise
    // Centred on the screen, so the window has to sit at the middle of the main view. For the
    // friends window (half size 2.55 by 2.45) at scale 1, main size 8 and aspect 0.5625, h is
    // 0.153 and w is 0.283, giving a viewport of about {0.217, 0.347, 0.567, 0.306}.
    cam->viewport = {0.5f - w, 0.5f - h, 2 * w, 2 * h};
    g->setActive(false);  // on once the pop-up has slid in
    return g;
}

// Each tab receives both lists plus the index of its own in area, which therefore has to be 0 or
// 1. The requests flag tells the selector which of the two pop-ups it belongs to.
Ref<GameObject> tab(const std::string& name, GameObject* parent, pf::Vec3 at, const std::string& text,
                    int area, bool requests, const std::array<Ref<GameObject>, 2>& lists) {
    auto g = sprite(name, "button_blue", parent, at, {0.9f, 0.8f, 1});
    collider(*g, {3, 1.1f, 0});
    label(name + "Label", g.get(), {0, 0, -0.1f}, text, 32, 0.12f);
    auto t = g->addComponent<TabSelector>();
    t->ScrollAreas = lists;
    t->CurrentArea = area;
    t->IsRequestsPopup = requests;
    return g;
}

// Parts both pop-ups share: the scaled content holder, the panel (which takes
// the presses that miss its buttons) and the title.
Ref<GameObject> frame(GameObject& root, const std::string& prefix, const std::string& title, const Fit& f) {
    auto content = GameObject::create(prefix + "Content", &root);
    content->transform().setLocalPosition({0, 0, kContentZ});
    // Only x and y are scaled; z stays at 1 so the small depth offsets between panel, buttons and
    // labels are the same at every fit.
    content->transform().setLocalScale({f.scale, f.scale, 1});
    // At z 2 the panel lies behind the tabs and buttons at z 0, so its collider takes a press only
    // where none of theirs is in front.
    auto panel = sprite(prefix + "Panel", "panel_tall", content.get(), {0, 0, 2}, {1.05f, 1.1f, 1});
    collider(*panel, {8, 10, 0});
    label(prefix + "Title", content.get(), {0, 4.6f, 1}, title, 40, 0.13f);
    return content;
}

Ref<GameObject> closeButton(const std::string& name, GameObject& root, GameObject& content,
                            const Ref<GameObject>& camera, bool requests) {
    auto close = sprite(name, "button_close", &content, {3.7f, 5.0f, 0}, {0.8f, 0.8f, 1});
    collider(*close, {1.2f, 1.2f, 0});
    auto c = close->addComponent<ClosePopup>();
    // Popup refers to the root rather than the content, so the component acts on the whole pop-up.
    c->Popup = root.self();
    c->ScrollCamera = camera;
    c->IsRequestPopup = requests;
    return close;
}

// The GetImage component on the root is the tile's hub: it holds the picture and name label, and
// the tick box points back to it through ParentDetails. The name starts empty.
Ref<GameObject> friendTile() {
    auto g = GameObject::create("FriendTile");
    auto entry = g->addComponent<GetImage>();
    sprite("TileBack", "panel_dark", g.get(), {0, 0, 0.5f}, {0.78f, 0.62f, 1});
    auto pic = sprite("FriendImg", "avatar", g.get(), {-0.75f, 0, 0}, {0.55f, 0.55f, 1});
    entry->FriendImg = pic->getComponent<pf::SpriteRenderer>();
    entry->NameText = label("NameText", g.get(), {0.05f, 0, -0.1f}, "", 28, 0.085f);
    auto box = sprite("TickArea", "tick_off", g.get(), {0.85f, 0, -0.2f}, {0.5f, 0.5f, 1});
    // The collider sits on the tick box alone, not on the whole tile, and the tick sprite is a
    // child of that box just in front of it.
    collider(*box, {0.8f, 0.8f, 0});
    auto tick = sprite("Tick", "tick_on", box.get(), {0, 0, -0.05f});
    auto select = box->addComponent<SelectThis>();
    select->ParentDetails = entry;
    select->Tick = tick;
    // Without this the parts would stay on their default layer, where the scroll camera does not
    // draw them and the window would not clip them.
    setLayerAll(*g, kFriendsListLayer);
    return g;
}

// Same wiring as friendTile, with a Request as the component the tick box points to and a second,
// smaller line of text under the name.
Ref<GameObject> requestTile() {
    auto g = GameObject::create("RequestTile");
    auto req = g->addComponent<Request>();
    sprite("TileBack", "panel_dark", g.get(), {0, 0, 0.5f}, {1.6f, 0.8f, 1});
    req->ProfilePic = sprite("ProfilePic", "avatar", g.get(), {-1.8f, 0, 0}, {0.7f, 0.7f, 1})
                          ->getComponent<pf::SpriteRenderer>();
    req->NameText = label("NameText", g.get(), {-0.3f, 0.17f, -0.1f}, "", 30, 0.09f);
    req->InfoText = label("InfoText", g.get(), {-0.3f, -0.2f, -0.1f}, "", 24, 0.08f);
    auto box = sprite("TickArea", "tick_off", g.get(), {1.9f, 0, -0.2f}, {0.6f, 0.6f, 1});
    collider(*box, {0.8f, 0.8f, 0});
    auto tick = sprite("Tick", "tick_on", box.get(), {0, 0, -0.05f});
    auto select = box->addComponent<SelectRequest>();
    select->ParentDetails = req;
    select->Tick = tick;
    setLayerAll(*g, kFriendsListLayer);
    return g;
}

// The list window of a pop-up: two lists under one holder, the drag zone behind
// them, and the scroll camera over the window.
struct Lists {
    std::array<Ref<GameObject>, 2> areas;
    Ref<GameObject> camera;
};
// holderAt is the origin of both lists relative to the window's centre. For the requests pop-up it
// is y 2.1 in a window reaching up to 2.65, so the lists start 0.55 below the top edge.
Lists lists(GameObject& content, const std::string& prefix, pf::Vec3 holderAt, pf::Vec2 windowHalf,
            const Fit& f) {
    Lists l;
    auto holder = GameObject::create(prefix + "Lists", &content);
    holder->transform().setLocalPosition(holderAt);
    for (int i = 0; i < 2; ++i) {
        l.areas[static_cast<size_t>(i)] =
            GameObject::create(prefix + "List" + std::to_string(i), holder.get());
        l.areas[static_cast<size_t>(i)]->setLayer(kFriendsListLayer);
    }
    auto zone = GameObject::create(prefix + "ScrollZone", holder.get());
    zone->setTag("Scroll");
    zone->setLayer(kFriendsListLayer);
    // Cancels the holder's offset so the zone is centred on the window again: a holder at {1.25,
    // 2.0} gets a zone at {-1.25, -2.0}. The z of 8 puts it behind the tiles, leaving their tick
    // boxes in front for presses.
    zone->transform().setLocalPosition({-holderAt.x, -holderAt.y, 8});
    collider(*zone, {windowHalf.x * 2, windowHalf.y * 2, 0});
    // The backdrop hangs under content and is not moved to the lists' layer, so the main camera
    // draws it, with the tiles added on top by the scroll camera.
    sprite(prefix + "Window", "white", &content, {0, 0, 1.5f}, {windowHalf.x * 2, windowHalf.y * 2, 1})
        ->getComponent<pf::SpriteRenderer>()
        ->color = {0.15f, 0.1f, 0.3f, 0.6f};
    l.camera = scrollCamera(&content, windowHalf, f);
    return l;
}

// Runs as a template factory, so the fit is taken from whichever main camera exists when the
// pop-up is made, not when the template is registered.
Ref<GameObject> requestsPopup() {
    const Fit f = fit();
    auto root = GameObject::create("RequestsPopup");
    auto content = frame(*root, "Requests", "Requests", f);
    auto l = lists(*content, "Requests", {0, 2.1f, 0}, {2.6f, 2.65f}, f);
    auto scroll = root->addComponent<Scroll>();
    scroll->IsRequestPopup = true;
    scroll->ScrollAreas = l.areas;
    scroll->ScrollCamera = l.camera->getComponent<pf::Camera>();
    // A list unit is f.scale world units, so the factor is the inverse: 0.5 at scale 2.
    scroll->ScrollSmoothFactor = 1.0f / f.scale;  // the list follows the finger
    tab("RequestsTab0", content.get(), {-1.45f, 3.45f, 0}, "Asked", 0, true, l.areas);
    tab("RequestsTab1", content.get(), {1.45f, 3.45f, 0}, "Gifts", 1, true, l.areas);
    auto send = sprite("SendAcceptBtn", "button_green", content.get(), {0, -3.6f, 0}, {0.9f, 0.9f, 1});
    collider(*send, {3, 1.1f, 0});
    send->addComponent<LivesHandler>()->AcceptTexture = "button_orange";
    label("SendAcceptLabel", send.get(), {0, 0, -0.1f}, "Send / Accept", 30, 0.1f);
    closeButton("RequestsClose", *root, *content, l.camera, true);
    return root;
}

}  // namespace

void registerFriendsTemplates() {
    pf::registerTemplate("FriendTile", friendTile);
    pf::registerTemplate("RequestTile", requestTile);
    pf::registerTemplate("RequestsPopup", requestsPopup);
}

void addFriendsHub() {
    // Done before the early return below, because a newly loaded scene brings a main camera whose
    // mask still has to be changed even when the hub is kept.
    if (auto main = pf::Camera::main()) main->cullingMask &= ~(1u << kFriendsListLayer);
    // One hub and one friends pop-up for the run: a scene loaded again keeps them.
    // A bare hub, made by an earlier scene that only asked for one (the title's
    // play button does), is given this pop-up instead of being kept empty.
    auto kept = pf::findObjectOfType<FBMainMenu>(true);
    // A filled FriendPrefab marks a hub that already has its pop-up. The name is assigned at the
    // end of this function, so later calls stop here and build no second pop-up.
    if (kept && !kept->FriendPrefab.empty()) return;
    const Fit f = fit();
    auto root = GameObject::create("FriendsPopup");
    // Parked above the view; fit() limits the scale with this same height of 30, so the two must
    // change together.
    root->transform().setPosition({0, 30, 0});
    auto content = frame(*root, "Friends", "Friends", f);
    auto l = lists(*content, "Friends", {1.25f, 2.0f, 0}, {2.55f, 2.45f}, f);
    auto scroll = root->addComponent<Scroll>();
    scroll->ScrollAreas = l.areas;
    scroll->ScrollCamera = l.camera->getComponent<pf::Camera>();
    scroll->ScrollSmoothFactor = 1.0f / f.scale;  // the list follows the finger
    tab("FriendsTab0", content.get(), {-1.45f, 3.45f, 0}, "All", 0, false, l.areas);
    tab("FriendsTab1", content.get(), {1.45f, 3.45f, 0}, "Playing", 1, false, l.areas);
    auto all = sprite("SelectAllBtn", "button_purple", content.get(), {-1.7f, -3.6f, 0}, {0.95f, 0.9f, 1});
    collider(*all, {3, 1.1f, 0});
    auto selectAll = all->addComponent<SelectAllFriends>();
    selectAll->SelectText = label("SelectAllLabel", all.get(), {0, 0, -0.1f}, "Deselect All", 28, 0.1f);
    auto ask = sprite("AskLivesBtn", "button_green", content.get(), {1.7f, -3.6f, 0}, {0.95f, 0.9f, 1});
    collider(*ask, {3, 1.1f, 0});
    ask->addComponent<AskLives>();
    label("AskLivesLabel", ask.get(), {0, 0, -0.1f}, "Ask / Invite", 28, 0.1f);
    closeButton("FriendsClose", *root, *content, l.camera, false);

    auto hub = kept;
    if (hub)
        hub->gameObject().setName("FBMainMenu");
    else
        hub = GameObject::create("FBMainMenu")->addComponent<FBMainMenu>();
    hub->FriendPrefab = "FriendTile";
    hub->FriendRequestPrefab = "RequestTile";
    hub->RequestListPopupPrefab = "RequestsPopup";
    // The hub shares the very list objects that the pop-up's Scroll and tabs use.
    hub->ScrollAreas = l.areas;
    hub->ObjectName = "Life";
}

// The button root is placed by world position and has no parent. Icon and counter come from
// helpers that put them on the pop-up layer, so both are moved to sortingLayer; otherwise they
// would be drawn over open pop-ups.
Ref<GameObject> addRequestCounter(pf::Vec3 position, float scale, int sortingLayer) {
    auto g = GameObject::create("FBMessageButton");
    g->transform().setPosition(position);
    g->transform().setLocalScale({scale, scale, 1});
    auto r = g->addComponent<pf::SpriteRenderer>();
    r->sprite = "button_round_blue";
    r->sortingLayer = sortingLayer;
    collider(*g, {1.2f, 1.2f, 0});
    sprite("FBMessageIcon", "icon_mail", g.get(), {0, 0, -0.05f}, {0.6f, 0.6f, 1})
        ->getComponent<pf::SpriteRenderer>()
        ->sortingLayer = sortingLayer;
    auto counter = label("FBMessageCount", g.get(), {0.42f, 0.42f, -0.1f}, "0", 32, 0.1f);
    counter->sortingLayer = sortingLayer;
    g->addComponent<FBMessageButton>()->CounterTxt = counter;
    return g;
}

// Turns an existing object into a counter button. pressSize is used only when the button has no
// box collider yet. The FBMessageButton is added without such a check, so call this once per
// button.
void makeRequestCounter(GameObject& button, const Ref<pf::TextLabel>& counter, pf::Vec3 pressSize) {
    if (button.getComponent<pf::BoxCollider>().isNull()) collider(button, pressSize);
    button.addComponent<FBMessageButton>()->CounterTxt = counter;
}

void registerFriendsHolder() {
    pf::registerScene("friendsHolder", 90, [] {
        // The camera is created, tagged and sized before addFriendsHub, which looks up the main
        // camera to change its mask and compute the fit. Size 8 gives a scale of 1.
        auto cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        auto camera = cam->addComponent<pf::Camera>();
        camera->orthographicSize = 8;
        cam->transform().setPosition({0, 0, -10});
        auto back = GameObject::create("Background");
        auto r = back->addComponent<pf::SpriteRenderer>();
        r->sprite = "bg_map";
        back->transform().setPosition({0, 0, 20});
        back->transform().setLocalScale({2, 2, 1});
        addFriendsHub();
        // One layer below the pop-ups, so an open one covers the button.
        addRequestCounter({3.3f, 6.8f, 0}, 1, kPopupSortingLayer - 1);
    });
}

}  // namespace scenes
