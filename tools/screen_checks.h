#pragma once
// Checks a player's eye would make on any screen of the game, run on the loaded
// world as it stands: texts inside their boxes and the screen and big enough to
// read, buttons apart and reachable where they are drawn, numbers that match the
// store, buttons that answer, the board inside its clip, and the log quiet.
// Each check returns its faults; an empty list is a clean screen.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/log.h"
#include "platform/render.h"

namespace screencheck {

// The smallest glyph height (pixels) a text may have on the 540 x 960 screen.
constexpr float kMinGlyphPx = 14;

// A rectangle of screen pixels, origin top-left (as a screenshot counts them).
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    float area() const { return w() > 0 && h() > 0 ? w() * h() : 0; }
    bool empty() const { return w() <= 0 || h() <= 0; }
    pf::Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    bool contains(pf::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    // Inside o, allowing `slack` pixels.
    bool inside(const Box& o, float slack = 1) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    bool meets(const Box& o, float slack = 1) const {
        return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
    }
    Box cut(const Box& o) const;
    std::string text() const;
};

struct Fault {
    std::string check;  // "label", "button", "number", "dead", "board", "log"
    std::string path;   // the object's path in the scene ("PopUpPages/LevelCompletePage/Next")
    std::string what;
    std::string line() const { return check + " " + path + ": " + what; }
};

// The object's path from its scene root.
std::string pathOf(const pf::GameObject& g);
// Whether `g` is `ancestor` or lies below it.
bool within(const pf::GameObject& g, const pf::GameObject& ancestor);

// Where an object's middle (its collider's, else its position) stands on screen through
// the highest camera that sees its layer, on screen or not; nothing when no camera sees it.
std::optional<pf::Vec2> screenPoint(const pf::GameObject& g);

// One renderer as one camera draws it.
struct Drawn {
    pf::Ref<pf::GameObject> object;
    const pf::Renderer* renderer = nullptr;
    bool text = false;
    std::string sprite;    // sprites
    std::string words;     // texts
    float alpha = 1;       // colour alpha (times the material's)
    Box full;              // the whole rectangle
    Box seen;              // the part drawn: cut by its clip, the camera's viewport and the screen
    bool clipped = false;  // a clip box up its tree
    Box clip;
    float glyphPx = 0;    // texts: the height of a capital on screen, in pixels
    bool turned = false;  // turned off the screen's axes: its box is wider than its picture
    int pass = 0;         // camera, in drawing order
    long rank = 0;        // drawing order over every camera: later draws over earlier
};

// Everything drawn on the current screen, in drawing order (first drawn first).
std::vector<Drawn> look();

// Texts: inside the screen, inside the box they sit on (the smallest picture drawn
// under the text's middle on the same camera), glyphs at least kMinGlyphPx high;
// a box that holds texts lies inside the panel under it.
std::vector<Fault> checkLabels(const std::vector<Drawn>& drawn);

// A button: an active object with an enabled collider and a picture drawn on screen,
// not part of the board and not a shield (a collider over most of the screen).
struct Button {
    pf::Ref<pf::GameObject> object;
    Box box;               // the collider on screen
    pf::Vec2 centre;       // top-left pixels
    bool covered = false;  // something else is drawn over its whole face (a page, a dimmer)
};
std::vector<Button> buttons(const std::vector<Drawn>& drawn);
// No two uncovered buttons overlap; a press at an uncovered button's centre reaches it,
// one at a covered button's centre does not; nothing else is drawn over a button's middle.
std::vector<Fault> checkButtons(const std::vector<Drawn>& drawn);

// Every piece and panel of the board draws inside the board's clip.
std::vector<Fault> checkBoard(const std::vector<Drawn>& drawn);

// A number on screen that the store holds: the label object's name, and the text the
// store says it should show now (nothing: the rule does not apply on this screen).
struct NumberRule {
    std::string object;
    std::function<std::optional<std::string>(const pf::GameObject& label)> expected;
};
// The game's own rules (coins, lives, the lives clock, stars, best scores, level
// numbers, booster and power-up counts).
const std::vector<NumberRule>& storeNumbers();
std::vector<Fault> checkNumbers(const std::vector<Drawn>& drawn,
                                const std::vector<NumberRule>& rules = storeNumbers());

// Presses each button in a copy of the running game (a forked process, its store
// moved to memory) and looks for an answer: a scene, page, text or picture changes, a
// value is written, or a line says why not. A button that changes nothing is dead.
// `skip` names buttons not to press (objects' names).
std::vector<Fault> checkDeadButtons(const std::vector<Drawn>& drawn,
                                    const std::vector<std::string>& skip = {});

// Log lines at warning or error level, except those matching one of `allowed`.
std::vector<Fault> checkLog(const std::vector<pf::log::Capture::Line>& lines,
                            const std::vector<std::string>& allowed = {});

// Every check but the log's, on the screen as it stands.
std::vector<Fault> checkScreen(bool pressEveryButton = true, const std::vector<std::string>& skip = {});

}  // namespace screencheck
