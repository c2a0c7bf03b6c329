// Buttons: pills, round and square buttons in every palette, and ready-made ones with a symbol.
#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// Paints a button from the bottom up: soft shadow, rim-coloured lip, glossy face. The lip is the
// same shape moved down by 7% of the shorter side and the shadow by 1.8 times that, so for a pill
// 0.9 high they sit 0.063 and about 0.113 lower. bb must be the bounds of shape, since depth is
// derived from it.
template <class Shape>
void drawButtonBody(Canvas& c, Shape shape, Box bb, const Pal& p) {
    float depth = 0.07f * std::min(bb.x1 - bb.x0, bb.y1 - bb.y0);
    c.fillSolid(
        [&](Point q) {
            return shape(Point{q.x, q.y + depth * 1.8f});
        },
        Colour{0.1f, 0.05f, 0.2f, 0.3f}, depth);
    c.fillSolid([&](Point q) { return shape(Point{q.x, q.y + depth}); }, hex(p.rim));
    Gloss g = glossOf(p);
    // The shadow is already painted above, below the lip; a second one from the gloss would fall
    // on the lip.
    g.shadow = 0;
    g.sparkle = false;
    g.highlight = 0.5f;
    g.rimWidth = 0.025f;
    glossy(c, shape, bb, g);
}
// The corner radius equals the half height, which makes the ends round. The face sits 0.04 above
// the middle to leave room for lip and shadow: its bottom is at -0.41 and the shadow's at about
// -0.52, within the sprite's -0.55.
void drawPill(Canvas& c, const Pal& p) {
    auto shape = [](Point q) { return sd::box(q, {0, 0.04f}, 1.42f, 0.45f, 0.45f); };
    drawButtonBody(c, shape, Box{-1.42f, -0.41f, 1.42f, 0.49f}, p);
}
void drawRound(Canvas& c, const Pal& p) {
    auto shape = [](Point q) { return sd::circle(q, {0, 0.03f}, 0.52f); };
    drawButtonBody(c, shape, Box{-0.52f, -0.49f, 0.52f, 0.55f}, p);
}
void drawSquare(Canvas& c, const Pal& p) {
    auto shape = [](Point q) { return sd::box(q, {0, 0.03f}, 0.5f, 0.5f, 0.16f); };
    drawButtonBody(c, shape, Box{-0.5f, -0.47f, 0.5f, 0.53f}, p);
}

}  // namespace

void addButtons(Catalog& cat) {
    for (const auto& p : kButtonPals) {
        std::string n = p.name;
        // Points at the palette in kButtonPals itself, which works because p is a reference; with
        // a copy in p the stored recipes would keep a dangling pointer.
        const Pal* pp = &p;
        cat["button_" + n] = {{3, 1.1f}, [pp](Canvas& c) { drawPill(c, *pp); }};
        cat["button_round_" + n] = {{1.2f, 1.2f}, [pp](Canvas& c) { drawRound(c, *pp); }};
        cat["button_square_" + n] = {{1.2f, 1.2f}, [pp](Canvas& c) { drawSquare(c, *pp); }};
    }
    // One ready-made button: catalogue name, palette, symbol and whether it is a pill or round.
    struct Ready {
        const char* name;
        const char* pal;
        const char* symbol;
        bool pill;
    };
    // Static, as the recipes keep pointers to these rows after addButtons returns. The names share
    // the "button_" prefix with the palette buttons above, so a palette named like one of them
    // would have its pill replaced here.
    static const Ready ready[] = {
        {"button_play", "green", "play", true},         {"button_close", "red", "close", false},
        {"button_pause", "blue", "pause", false},       {"button_settings", "blue", "gear", false},
        {"button_sound_on", "blue", "sound_on", false}, {"button_sound_off", "grey", "sound_off", false},
        {"button_music_on", "blue", "music_on", false}, {"button_music_off", "grey", "music_off", false},
        {"button_home", "orange", "home", false},       {"button_retry", "green", "retry", false},
        {"button_next", "green", "next", false},        {"button_back", "blue", "back", false},
        {"button_plus", "green", "plus", false},        {"button_ok", "green", "tick", false},
        {"button_info", "blue", "info", false},         {"button_help", "purple", "help", false},
        {"button_share", "green", "share", false},      {"button_friends", "blue", "friends", false},
        {"button_gift", "pink", "gift", false},
    };
    for (const auto& r : ready) {
        const Ready* rp = &r;
        if (r.pill)
            cat[r.name] = {{3, 1.1f}, [rp](Canvas& c) {
                               drawPill(c, pal(rp->pal));
                               drawSymbol(c, rp->symbol, Placement{{0, 0.06f}, 0.75f}, Colour{1, 1, 1, 1});
                           }};
        else
            cat[r.name] = {{1.2f, 1.2f}, [rp](Canvas& c) {
                               drawRound(c, pal(rp->pal));
                               drawSymbol(c, rp->symbol, Placement{{0, 0.05f}, 0.72f}, Colour{1, 1, 1, 1});
                           }};
    }
}

}  // namespace content::sprites
