#pragma once
// The components inside the friends pop-ups: the list scroller, the tab
// buttons, select-all, the ticks of friend and request tiles, and the friend
// tile's record with its picture.
#include <array>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/math.h"
#include "platform/render.h"
#include "services/FriendRecords.h"
#include "services/StaticEvent.h"

// The friend tile's record: name label and picture.
class GetImage : public pf::Component {
  public:
    std::string ID;
    std::string Name;
    std::string ImageURL;
    bool IsSelected = false;
    bool IsExistedInAll = false;  // tab 0 of the friends pop-up rather than tab 1
    bool IsAnInvite = false;
    pf::Ref<pf::TextLabel> NameText;
    pf::Ref<pf::SpriteRenderer> FriendImg;

    // The name label, then the picture download; run by the hub.
    pf::Routine LoadPictureEnumerator();
    // The name label, cut to 8 characters.
    void SetDefaults();
};

// One per pop-up: opens it, slides it in, and drags the visible list.
class Scroll : public pf::Component {
  public:
    bool IsRequestPopup = false;
    std::array<pf::Ref<pf::GameObject>, 2> ScrollAreas;
    pf::Ref<pf::Camera> ScrollCamera;
    float ScrollSmoothFactor = 1.0f;
    pf::Vec2 BoundsInY{0, 0};
    pf::Ref<pf::GameObject> ScrollArea;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    void PopupEventHandler();
    void RequestPopupEventHandler();
    void OnScrollCamera();
    void SetBoundsEventHandler(int index, pf::Vec2 bounds);
    void ClosePopupEventHandler();
    void CloseRequestPopupHandler();
    bool dragging() const { return dragging_; }

    PF_METHODS(Scroll, pf::Component, PF_M(Scroll, OnScrollCamera), PF_M(Scroll, PopupEventHandler),
               PF_M(Scroll, RequestPopupEventHandler), PF_M(Scroll, ClosePopupEventHandler),
               PF_M(Scroll, CloseRequestPopupHandler))

  private:
    void subscribe();
    void unsubscribe();
    void slideIn();
    std::vector<std::pair<StaticEvent<>*, int>> tokens_;
    int boundsToken_ = 0;
    bool dragging_ = false;
    float prevY_ = 0;
};

// One per tab button.
class TabSelector : public pf::Component {
  public:
    std::array<pf::Ref<pf::GameObject>, 2> ScrollAreas;
    int CurrentArea = 0;
    bool IsRequestsPopup = false;
    pf::Vec2 BoundsInY{0, 0};
    static inline StaticEvent<int, pf::Vec2> SetBoundsEvent;
    static void resetStatics();

    void awake() override;
    void onPointerDown() override;
    void CalculateBounds();
    void DeactiveAll();
    pf::Routine ClickEffect();

  private:
    pf::Vec3 scale_{1, 1, 1};
};

// The select-all button of the friends pop-up.
class SelectAllFriends : public pf::Component {
  public:
    std::vector<bool> ActiveTwoTabs = {true, true};
    pf::Ref<pf::TextLabel> SelectText;
    std::vector<std::string> SelectDeselectTextures;  // [0] all ticked, [1] otherwise
    static inline StaticEvent<bool, bool> SelectFriendsEvent;
    static void resetStatics();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPointerClick() override;
    void HandleSetBoundsEvent(int index, pf::Vec2 bounds);

  private:
    void unsubscribe();
    void showFace(int tab);
    int popupToken_ = 0, boundsToken_ = 0;
};

// The tick area of a friend tile.
class SelectThis : public pf::Component {
  public:
    pf::Ref<GetImage> ParentDetails;
    pf::Ref<pf::GameObject> Tick;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void start() override;
    void onPointerClick() override;
    void SelectFriendEventHandler(bool isSelect);
    void SelectFriendsEventHandler(bool isSelect, bool isAppliedForAll);

  private:
    void setTick(bool s);
    void unsubscribe();
    int friendToken_ = 0, allToken_ = 0;
};

// The tick area of a request tile.
class SelectRequest : public pf::Component {
  public:
    pf::Ref<Request> ParentDetails;
    pf::Ref<pf::GameObject> Tick;
    void onPointerClick() override;
};
