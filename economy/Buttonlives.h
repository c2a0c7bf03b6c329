#pragma once
// The segment map's lives button: it hides the map and drops the
// get-more-lives page ("GetMoreLifes") in over it; the page's close button
// takes it out again and gives the map back.
#include <functional>

#include "platform/core.h"

class Buttonlives : public pf::Component {
  public:
    static inline pf::Current<Buttonlives> obj;
    pf::Ref<pf::GameObject> getmorelivesobj;

    // The map around the page; empty hooks are skipped.
    struct Services {
        std::function<void()> hideMapPieces;
        std::function<void()> showMapPieces;
        std::function<void(bool)> setMapDragEnabled;
        std::function<void()> refreshRequestCounter;  // the friends' request counter, when there is one
    };
    static inline Services services;

    void start() override;
    void onPointerDown() override;

    void ShowLifepage();
    // Elements out, the page back where it waited, the map shown and draggable again.
    void HideLifepage();

    static void resetStatics();

    PF_METHODS(Buttonlives, pf::Component, PF_M(Buttonlives, ShowLifepage), PF_M(Buttonlives, HideLifepage))

  private:
    float restY_ = 0;  // the page's local height before it first came in
};

// The close button of the get-more-lives page.
class LifePageClose : public pf::Component {
  public:
    void onPointerDown() override;
};
