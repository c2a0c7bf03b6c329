/*
 * Opens the friends and requests pop-ups, switches their tabs, drags their lists and keeps the
 * ticks on their tiles. A tab press writes the active tab to FBMainMenu, shows its list, works out
 * how far that list may travel and raises SetBoundsEvent; from that event Scroll takes the list to
 * drag and the select-all button its label. Ticks end up as ids in static FBMainMenu lists,
 * whether a tile was clicked or select-all reached it through SelectFriendsEvent. Components
 * subscribe on enable and unsubscribe on disable or destroy, and their callbacks check that the
 * component is still alive.
 */
#include "services/FriendsLists.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "services/FBMainMenu.h"
#include "services/FriendPictures.h"
#include "services/FriendsPopupButtons.h"
#include "services/Util.h"

namespace {

// A tick adds an id once; an untick takes it out.
void addId(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}
void removeId(std::vector<std::string>& list, const std::string& id) {
    auto it = std::find(list.begin(), list.end(), id);
    // An id that is not in the list changes nothing. Erasing one match is enough because addId
    // keeps each id single.
    if (it != list.end()) list.erase(it);
}

// Counts the tiles that are active and enabled, so a hidden tile adds no scrolling range. A null
// list counts as 0, which the callers turn into a range of zero.
template <class Entry>
int activeEntries(const pf::Ref<pf::GameObject>& list) {
    if (!list) return 0;
    int n = 0;
    for (auto& e : list->getComponentsInChildren<Entry>(false))
        if (e->isActiveAndEnabled()) ++n;
    return n;
}

void placeAt(const pf::Ref<pf::GameObject>& list, float x, float y, float z) {
    if (list) list->transform().setLocalPosition({x, y, z});
}

}  // namespace

// ---- GetImage ----

void GetImage::SetDefaults() {
    if (NameText) NameText->text = Util::CutToCharacters(Name, 8);
}

// The name is set before the download is awaited, so the label does not depend on the picture
// arriving.
pf::Routine GetImage::LoadPictureEnumerator() {
    auto self = selfAs<GetImage>();
    self->SetDefaults();
    // Named first: GCC 12 destroys a lambda written inside a co_await expression twice.
    std::function<void(const FriendPicture&)> show = [self](const FriendPicture& pic) {
        // The picture can arrive after the tile is gone, so both the tile and its renderer are
        // checked first.
        if (self.alive() && self->FriendImg) self->FriendImg->sprite = pic;
    };
    auto fetch = friendpictures::fetch(self->ImageURL, std::move(show));
    co_await std::move(fetch);
}

// ---- Scroll ----

void Scroll::awake() { pf::dontDestroyOnLoad(gameObject()); }

void Scroll::onEnable() { subscribe(); }
void Scroll::onDisable() { unsubscribe(); }
void Scroll::onDestroy() { unsubscribe(); }

// Tokens already held mean the handlers are registered; a second pass would make each event run
// them twice. IsRequestPopup is read here, so it must be set before the component is enabled.
void Scroll::subscribe() {
    if (!tokens_.empty()) return;
    auto self = selfAs<Scroll>();
    auto hook = [&](StaticEvent<>& e, void (Scroll::*fn)()) {
        // The stored callback outlives this function, so it copies self and fn; the outer lambda
        // can capture by reference because it runs only here.
        tokens_.emplace_back(&e, e.subscribe([self, fn] {
            if (self.alive()) ((*self).*fn)();
        }));
    };
    if (IsRequestPopup) {
        hook(FBMainMenu::RequestPopupEvent, &Scroll::RequestPopupEventHandler);
        hook(FBMainMenu::CloseRequestPopupEvent, &Scroll::CloseRequestPopupHandler);
    } else {
        hook(FBMainMenu::PopupEvent, &Scroll::PopupEventHandler);
        hook(FBMainMenu::ClosePopupEvent, &Scroll::ClosePopupEventHandler);
    }
    boundsToken_ = TabSelector::SetBoundsEvent.subscribe([self](int i, pf::Vec2 b) {
        if (self.alive()) self->SetBoundsEventHandler(i, b);
    });
}

// Runs from both onDisable and onDestroy. Clearing the tokens and setting boundsToken_ to 0 makes
// the second run do nothing.
void Scroll::unsubscribe() {
    for (auto& [e, token] : tokens_) e->unsubscribe(token);
    tokens_.clear();
    if (boundsToken_) TabSelector::SetBoundsEvent.unsubscribe(boundsToken_);
    boundsToken_ = 0;
}

// The tween calls OnScrollCamera by its name, so that method must stay listed in PF_METHODS. The
// camera comes on when the slide ends, and update starts no drag before that.
void Scroll::slideIn() { pf::tween::moveTo(object()).xyz({0, 0, 0}).time(0.5f).onComplete("OnScrollCamera"); }

void Scroll::PopupEventHandler() {
    FBMainMenu::IsFBPopupOpened = true;
    FBMainMenu::ActiveFriendsList = 0;
    auto& l0 = ScrollAreas[0];
    auto& l1 = ScrollAreas[1];
    // Both lists take x and z from the first one and go to height 0, so each opens at its start.
    if (l0) {
        auto p = l0->transform().localPosition();
        placeAt(l0, p.x, 0, p.z);
        placeAt(l1, p.x, 0, p.z);
        l0->setActive(true);
    }
    // Tiles subscribe to the tick events when enabled, so the second list is also on while
    // MakeListSelected runs. It is hidden again once the first list has been counted.
    if (l1) l1->setActive(true);
    FBMainMenu::Instance()->MakeListSelected();
    ScrollArea = l0;
    int n = activeEntries<GetImage>(l0);
    // Up to 12 tiles give no travel, and each further one adds 0.5. With 20 tiles the range is 0
    // to 4.
    BoundsInY = {0, n > 12 ? static_cast<float>(n - 12) * 0.5f : 0.0f};
    if (l1) l1->setActive(false);
    slideIn();
}

void Scroll::RequestPopupEventHandler() {
    FBMainMenu::IsFBPopupOpened = true;
    FBMainMenu::ActiveRequestsList = 0;
    auto& l0 = ScrollAreas[0];
    auto& l1 = ScrollAreas[1];
    if (l0) {
        auto p = l0->transform().localPosition();
        placeAt(l0, p.x, 0, p.z);
        placeAt(l1, p.x, 0, p.z);
        l0->setActive(true);
    }
    if (l1) l1->setActive(false);
    ScrollArea = l0;
    // The first list must already be active here, since only active tiles are counted.
    int n = activeEntries<Request>(l0);
    BoundsInY = {0, n > 5 ? static_cast<float>(n - 5) * 1.05f : 0.0f};
    slideIn();
}

void Scroll::OnScrollCamera() {
    if (ScrollCamera) ScrollCamera->gameObject().setActive(true);
}

void Scroll::SetBoundsEventHandler(int index, pf::Vec2 bounds) {
    // There are two lists, so any other index is dropped and the current list and range stay as
    // they were.
    if (index < 0 || index > 1) return;
    ScrollArea = ScrollAreas[static_cast<size_t>(index)];
    BoundsInY = bounds;
}

void Scroll::ClosePopupEventHandler() {
    FBMainMenu::IsFBPopupOpened = false;
    // Switching the camera off stops new drags at once, while the pop-up itself is moved away and
    // kept for the next opening.
    if (ScrollCamera) ScrollCamera->gameObject().setActive(false);
    pf::tween::moveTo(object()).y(30).time(0.5f);
}

void Scroll::CloseRequestPopupHandler() {
    FBMainMenu::IsFBPopupOpened = false;
    pf::destroy(self());
}

void Scroll::update() {
    if (!ScrollArea || !ScrollCamera) return;
    // The release frame has to pass this check too, or the drag would not be ended below.
    if (!pf::input::pointerDown() && !pf::input::pointerHeld() && !pf::input::pointerUp()) return;
    auto screen = pf::input::pointerPosition();
    float fingerY = ScrollCamera->screenToWorldPoint({screen.x, screen.y, 0}).y;
    if (pf::input::pointerDown() && !dragging_) {
        if (ScrollCamera->gameObject().activeInHierarchy()) {
            auto hit = pf::input::raycast(*ScrollCamera, screen);
            // A drag starts only when the press hits an object tagged "Scroll"; a press elsewhere
            // leaves the list still.
            if (hit && hit->object && hit->object->tag() == "Scroll") {
                dragging_ = true;
                prevY_ = fingerY;
            }
        }
    } else if (pf::input::pointerHeld() && dragging_) {
        // prevY_ moves on with each held frame, so dy is the finger's travel since the last one,
        // not since the press.
        float dy = (fingerY - prevY_) * ScrollSmoothFactor;
        prevY_ = fingerY;
        auto p = ScrollArea->transform().localPosition();
        // The target is clamped and the list then goes half the way to it. At height 1 with dy 0.4
        // and a range of 0 to 4, the target is 1.4 and the list lands on 1.2. The clamp needs
        // BoundsInY.x to be no greater than BoundsInY.y.
        float target = std::clamp(p.y + dy, BoundsInY.x, BoundsInY.y);
        ScrollArea->transform().setLocalPositionY(p.y + 0.5f * (target - p.y));
    }
    // Stands outside the branches above, so a press and release within one frame also ends the
    // drag.
    if (pf::input::pointerUp() && dragging_) dragging_ = false;
}

// ---- TabSelector ----

void TabSelector::resetStatics() { SetBoundsEvent.clear(); }

// Kept once, so that a second press during the click effect still returns to the full size and not
// to a shrunken one.
void TabSelector::awake() { scale_ = transform().localScale(); }

// Works on a reference to the hub's index for this kind of pop-up, so the assignment below is seen
// by the other components. A press on the tab already open does nothing.
void TabSelector::onPointerDown() {
    int& active = IsRequestsPopup ? FBMainMenu::ActiveRequestsList : FBMainMenu::ActiveFriendsList;
    if (active == CurrentArea) return;
    DeactiveAll();
    startRoutine("ClickEffect", ClickEffect());
    active = CurrentArea;
    // SetTexture reads ActiveRequestsList, so the new tab must be stored before this call.
    if (IsRequestsPopup) LivesHandler::SetTexture();
    if (CurrentArea >= 0 && CurrentArea <= 1) {
        auto& list = ScrollAreas[static_cast<size_t>(CurrentArea)];
        if (list) {
            list->transform().setLocalPositionY(0);
            list->setActive(true);
        }
    }
    // The count needs the list to be active already, and the event must carry the range worked out
    // here.
    CalculateBounds();
    if (SetBoundsEvent.hasSubscribers()) SetBoundsEvent.raise(CurrentArea, BoundsInY);
}

void TabSelector::CalculateBounds() {
    pf::Ref<pf::GameObject> list;
    if (CurrentArea >= 0 && CurrentArea <= 1) list = ScrollAreas[static_cast<size_t>(CurrentArea)];
    if (IsRequestsPopup) {
        int n = activeEntries<Request>(list);
        BoundsInY = {0, n > 5 ? static_cast<float>(n - 5) * 1.5f : 0.0f};
    } else {
        // Uses the same 12 and 0.5 as the opening of the friends pop-up, so returning to a tab
        // gives the same range: 16 tiles allow 2.
        int n = activeEntries<GetImage>(list);
        BoundsInY = {0, n > 12 ? static_cast<float>(n - 12) * 0.5f : 0.0f};
    }
}

// Hidden lists also go back to the origin, so a tab does not reopen where it was last dragged.
void TabSelector::DeactiveAll() {
    for (auto& list : ScrollAreas) {
        if (!list) continue;
        list->setActive(false);
        list->transform().setLocalPosition({0, 0, 0});
    }
}

pf::Routine TabSelector::ClickEffect() {
    auto self = selfAs<TabSelector>();
    self->transform().setLocalScale(self->scale_ * 0.9f);
    co_await pf::seconds(0.25);
    // The button may be destroyed during the quarter second of waiting.
    if (self.alive()) self->transform().setLocalScale(self->scale_);
}

// ---- SelectAllFriends ----

void SelectAllFriends::resetStatics() { SelectFriendsEvent.clear(); }

void SelectAllFriends::onEnable() {
    // popupToken_ stands for both subscriptions, which are made and dropped together.
    if (popupToken_) return;
    auto self = selfAs<SelectAllFriends>();
    popupToken_ = FBMainMenu::PopupEvent.subscribe([self] {
        if (!self.alive()) return;
        // Each opening starts with both tabs marked as fully ticked, whatever was chosen the last
        // time.
        self->ActiveTwoTabs.assign(2, true);
        if (self->SelectText) self->SelectText->text = "DeselectAll";
        auto r = self->getComponent<pf::SpriteRenderer>();
        if (r && !self->SelectDeselectTextures.empty()) r->sprite = self->SelectDeselectTextures[0];
    });
    boundsToken_ = TabSelector::SetBoundsEvent.subscribe([self](int i, pf::Vec2 b) {
        if (self.alive()) self->HandleSetBoundsEvent(i, b);
    });
}

void SelectAllFriends::unsubscribe() {
    if (!popupToken_) return;
    FBMainMenu::PopupEvent.unsubscribe(popupToken_);
    TabSelector::SetBoundsEvent.unsubscribe(boundsToken_);
    popupToken_ = boundsToken_ = 0;
}

void SelectAllFriends::onDisable() { unsubscribe(); }
void SelectAllFriends::onDestroy() { unsubscribe(); }

// Shows the state of one tab. An index without a flag is ignored, and a missing texture leaves the
// current sprite in place.
void SelectAllFriends::showFace(int tab) {
    if (tab < 0 || tab >= static_cast<int>(ActiveTwoTabs.size())) return;
    bool all = ActiveTwoTabs[static_cast<size_t>(tab)];
    if (SelectText) SelectText->text = all ? "Deselect All" : "Select All";
    auto r = getComponent<pf::SpriteRenderer>();
    size_t face = all ? 0 : 1;
    if (r && SelectDeselectTextures.size() > face) r->sprite = SelectDeselectTextures[face];
}

// The index is the tab just opened, so the button follows that tab's own flag; the range is not
// needed.
void SelectAllFriends::HandleSetBoundsEvent(int index, pf::Vec2) { showFace(index); }

void SelectAllFriends::onPointerClick() {
    pf::log::info("Selecting all");
    int t = FBMainMenu::ActiveFriendsList;
    if (t < 0 || t >= static_cast<int>(ActiveTwoTabs.size())) return;
    ActiveTwoTabs[static_cast<size_t>(t)] = !ActiveTwoTabs[static_cast<size_t>(t)];
    showFace(t);
    // The second argument names the tab and is matched against each tile's IsExistedInAll.
    // Pressing on tab 1 while all is ticked raises (false, false), which unticks the tiles of that
    // tab alone.
    if (SelectFriendsEvent.hasSubscribers())
        SelectFriendsEvent.raise(ActiveTwoTabs[static_cast<size_t>(t)], t == 0);
    else
        pf::log::info("No Events are there");
}

// ---- SelectThis ----

void SelectThis::onEnable() {
    if (friendToken_) return;
    auto self = selfAs<SelectThis>();
    friendToken_ = FBMainMenu::SelectFriendEvent.subscribe([self](bool s) {
        if (self.alive()) self->SelectFriendEventHandler(s);
    });
    allToken_ = SelectAllFriends::SelectFriendsEvent.subscribe([self](bool s, bool all) {
        if (self.alive()) self->SelectFriendsEventHandler(s, all);
    });
}

void SelectThis::unsubscribe() {
    if (!friendToken_) return;
    FBMainMenu::SelectFriendEvent.unsubscribe(friendToken_);
    SelectAllFriends::SelectFriendsEvent.unsubscribe(allToken_);
    friendToken_ = allToken_ = 0;
}

void SelectThis::onDisable() { unsubscribe(); }
void SelectThis::onDestroy() { unsubscribe(); }

// A tile begins ticked, so its id enters the hub's list without a click.
void SelectThis::start() { setTick(true); }

// Keeps the tick mark, the record's flag and the hub's id list in step, so changes to a tick
// should go through here. Without a record only the mark changes.
void SelectThis::setTick(bool s) {
    if (Tick) Tick->setActive(s);
    if (!ParentDetails) return;
    ParentDetails->IsSelected = s;
    // Tab 0 tiles feed the invitation ids and the others the ask-life ids.
    auto& list = ParentDetails->IsExistedInAll ? FBMainMenu::InvitionIds : FBMainMenu::AskLifeIds;
    if (s)
        addId(list, ParentDetails->ID);
    else
        removeId(list, ParentDetails->ID);
}

void SelectThis::onPointerClick() {
    if (ParentDetails) setTick(!ParentDetails->IsSelected);
}

void SelectThis::SelectFriendEventHandler(bool isSelect) { setTick(isSelect); }

void SelectThis::SelectFriendsEventHandler(bool isSelect, bool isAppliedForAll) {
    // Tiles of the other tab and tiles without a record ignore the event.
    if (ParentDetails && ParentDetails->IsExistedInAll == isAppliedForAll) setTick(isSelect);
}

// ---- SelectRequest ----

void SelectRequest::onPointerClick() {
    if (!ParentDetails) return;
    auto& r = *ParentDetails;
    r.IsSelected = !r.IsSelected;
    if (Tick) Tick->setActive(r.IsSelected);
    // IsExistedToSent picks the send pair or the accept pair of lists; the user id and the request
    // id must go into the same pair.
    auto& users = r.IsExistedToSent ? FBMainMenu::SendLifeIds : FBMainMenu::AcceptLifeIds;
    auto& requests = r.IsExistedToSent ? FBMainMenu::SendRequestIds : FBMainMenu::AcceptRequestIds;
    if (r.IsSelected) {
        addId(users, r.UserID);
        addId(requests, r.RequestID);
    } else {
        removeId(users, r.UserID);
        removeId(requests, r.RequestID);
    }
}
