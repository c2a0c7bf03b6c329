#pragma once
// Pointer, touch, keys and axes. Mouse and the first touch are one pointer.
// Each frame (stage 3) queued events are applied in order and a ray from the
// pointer is cast through the enabled cameras, highest depth first, over the
// enabled box colliders of active objects on layers the camera sees; the
// nearest hit is the hovered object. Hooks, sent to the enabled components of
// the collider's object:
//   press   onPointerDown   pressed over the object
//   release onPointerUp     to the pressed object, wherever the pointer is then
//   click   onPointerClick  released over the pressed object
//   enter   onPointerEnter  the pointer comes onto the object while held
//   over    onPointerOver   every frame the pointer is over it
//   exit    onPointerExit   the pointer leaves it
// Positions are screen pixels with the origin at the bottom left.
#include <optional>
#include <string_view>

#include "platform/render.h"

namespace pf::input {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Up,
    Down,
    Left,
    Right,
    Space,
    Return,
    Escape,
    Backspace,
    Count
};
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement this frame in pixels
    TouchPhase phase = TouchPhase::Began;
};

// ---- polled state of this frame ----
bool pointerDown();  // went down this frame
bool pointerHeld();
bool pointerUp();  // went up this frame
Vec2 pointerPosition();
bool pointerPresent();  // false while the mouse is outside the window
int touchCount();
Touch touch(int index);  // index < touchCount()
// "Vertical" (Up/W +1, Down/S -1) and "Horizontal" (Right/D, Left/A), smoothed
// towards the keys at 3 units per second; unknown names read 0.
float axis(std::string_view name);
// How far the mouse wheel turned this frame, as the length of a drag in pixels: positive
// turned away from the player (the view goes up, as on a page), 0 when it did not turn.
float scrollDelta();
bool keyDown(Key k);  // went down this frame
bool keyHeld(Key k);
bool keyUp(Key k);
void setMultiTouch(bool on);
bool multiTouch();
Ref<GameObject> hovered();
Ref<GameObject> pressed();

// ---- ray picking ----
struct Hit {
    Ref<GameObject> object;
    Ref<BoxCollider> collider;
    Ref<Camera> camera;
    Vec3 point;
    float distance = 0;  // along the view direction (+z)
};
// Nearest collider under a screen point for one camera (its layers and viewport).
std::optional<Hit> raycast(const Camera& cam, Vec2 screen);
// Through every enabled camera, highest depth first; the first camera with a hit wins.
std::optional<Hit> pick(Vec2 screen);

// ---- feeding and injection (applied at the next input stage, in order) ----
void injectPointerDown(Vec2 screen);
void injectPointerMove(Vec2 screen);
void injectPointerUp(Vec2 screen);
void injectPointerRelease();  // at the current position
void injectPointerLeave();
void injectScroll(float pixels);  // adds to the next frame's scrollDelta
void injectKey(Key k, bool down);
void injectTouch(int fingerId, TouchPhase phase, Vec2 screen);
// Screen point of a named active object: its collider's centre (else its renderer's
// bounds, else its position) through the highest camera that sees its layer.
std::optional<Vec2> screenPointOf(std::string_view objectName);
// Presses at the named object (false and a log line when it cannot be found).
bool pressObject(std::string_view objectName);
// Presses now and releases on the next frame, at the named object.
bool clickObject(std::string_view objectName);
// Moves the pointer onto the named object (drags when held).
bool moveToObject(std::string_view objectName);

// Stage 3 of the frame: applies queued events, picks, sends the hooks. Backends call it.
void processFrame();
// Clears every state and queued event.
void reset();

}  // namespace pf::input
