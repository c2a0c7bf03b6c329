#pragma once
// The small buttons of the friends pop-ups: send/accept, ask for lives, the
// request counter and the close button. Presses reach them directly, not
// through the main button dispatcher.
#include <array>
#include <string>

#include "platform/core.h"
#include "platform/render.h"
#include "services/StaticEvent.h"

// The send/accept button of the requests pop-up.
class LivesHandler : public pf::Component {
  public:
    std::string AcceptTexture;  // the look on the accept tab
    // The button created last and its two looks: [0] send, [1] accept.
    static inline pf::Current<pf::SpriteRenderer> CurrentObj;
    static inline std::array<std::string, 2> SendAcceptTexture;
    static void resetStatics();

    // Gives the button the look of the open requests tab.
    static void SetTexture();
    void awake() override;
    void onPointerClick() override;
};

// The ask-life button of the friends pop-up.
class AskLives : public pf::Component {
  public:
    static inline StaticEvent<> AskLifeEvent;
    static void resetStatics();
    void onPointerClick() override;
};

// An ask-lives button that only logs.
class Buttonfbasklives : public pf::Component {
  public:
    pf::Ref<pf::GameObject> Timer;
    void start() override;
    void onPointerDown() override;
};

// The request counter: shows how many requests wait and opens the requests pop-up.
class FBMessageButton : public pf::Component {
  public:
    pf::Ref<pf::TextLabel> CounterTxt;
    void awake() override;
    void GotMessages();
    void updateRequests();
    void onPointerDown() override;
    PF_METHODS(FBMessageButton, pf::Component, PF_M(FBMessageButton, GotMessages),
               PF_M(FBMessageButton, updateRequests))
};

// The close button of both pop-ups.
class ClosePopup : public pf::Component {
  public:
    pf::Ref<pf::GameObject> Popup;
    pf::Ref<pf::GameObject> ScrollCamera;
    bool IsRequestPopup = false;
    void onPointerDown() override;
    // Destroys a requests pop-up; a friends pop-up stays for the next opening.
    void DestroyThis();
    PF_METHODS(ClosePopup, pf::Component, PF_M(ClosePopup, DestroyThis))
};
