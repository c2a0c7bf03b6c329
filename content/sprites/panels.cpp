// Panels, ribbons, the head-up box, the message bubble and flat fills.
#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// Numbers 0 and 1 mark the top and bottom colours of the vertical gradients in the frame and the
// inner field.
struct PanelPal {
    unsigned frame0, frame1, rim, inner0, inner1;
};
// Takes half sizes and layers shadow, rim, frame, inner field and dots in that order. It doesn't
// read the canvas size, so callers must pass half of the size they register.
void drawPanel(Canvas& c, float hw, float hh, const PanelPal& k) {
    float r = 0.5f;
    // The 0.15 margin makes room for the shadow: with hh = 3 the panel ends at -2.85, and its copy
    // lowered by 0.14 ends at -2.99.
    auto outer = [&](Point p) { return sd::box(p, {0, 0}, hw - 0.15f, hh - 0.15f, r); };
    c.fillSolid(
        [&](Point p) {
            return outer(Point{p.x, p.y + 0.14f});
        },
        Colour{0.08f, 0.03f, 0.18f, 0.4f}, 0.22f);
    c.fillSolid(outer, hex(k.rim));
    // Adding 0.06 pulls the edge inwards, leaving that much of the rim colour showing around the
    // frame.
    auto frame = [&](Point p) { return outer(p) + 0.06f; };
    c.fill(frame, [&](Point p) { return mix(hex(k.frame0), hex(k.frame1), (hh - p.y) / (2 * hh)); });
    c.fillSolid(
        [&](Point p) {
            // Keeps the part of the frame that a copy raised by 0.09 doesn't cover, which is a
            // thin light strip along the lower edge.
            return sd::inter(frame(p), -(frame(Point{p.x, p.y - 0.09f})));
        },
        Colour{1, 1, 1, 0.35f}, 0.02f);
    // Lowering the centre by 0.05 makes the frame thicker at the top, where the dots go: the field
    // starts 0.6 below the canvas top and ends 0.5 above its bottom.
    auto inner = [&](Point p) { return sd::box(p, {0, -0.05f}, hw - 0.48f, hh - 0.55f, r * 0.6f); };
    c.fillSolid([&](Point p) { return inner(p) - 0.04f; }, alpha(hex(k.rim), 0.55f));
    c.fill(inner, [&](Point p) { return mix(hex(k.inner0), hex(k.inner1), (hh - p.y) / (2 * hh)); });
    c.fillSolid(
        [&](Point p) {
            // The copy is moved down here, so the uncovered strip lies along the top and reads as
            // a shadow cast into the recess.
            return sd::inter(inner(p), -(inner(Point{p.x, p.y + 0.12f})));
        },
        Colour{0.3f, 0.15f, 0.4f, 0.18f}, 0.05f);
    // Light polka dots on the frame for a friendly finish.
    for (int i = 0; i < 14; ++i) {
        float t = static_cast<float>(i) / 14.f;
        // The count is fixed, so the spacing follows the width: for hw = 4 it is 7.36 / 14, about
        // 0.53.
        Point d{-hw + 0.32f + t * (2 * hw - 0.64f), hh - 0.33f};
        // Clipping to the frame keeps a dot near the rounded corner from spilling onto the rim.
        c.fillSolid([&](Point p) { return sd::inter(sd::circle(p, d, 0.045f), frame(p)); },
                    Colour{1, 1, 1, 0.35f});
    }
}
const PanelPal kPanelPurple{0xA466EA, 0x6A2FB0, 0x3E1670, 0xFFF8EA, 0xFFE2B8};
const PanelPal kPanelBlue{0x63B4FF, 0x2A62C9, 0x163B80, 0xF3FAFF, 0xCFE7FF};

void drawRibbon(Canvas& c, float hw, unsigned c0, unsigned c1, unsigned rim) {
    for (float s : {-1.f, 1.f}) {
        // The factor s mirrors the tail, and the fourth-from-last point's neighbour at hw - 0.3
        // cuts the notch. The inner end at hw - 0.9 lies under the band, which reaches hw - 0.6
        // and therefore has to be painted later.
        std::vector<Point> tail{{s * (hw - 0.9f), 0.25f},
                                {s * hw, 0.25f},
                                {s * (hw - 0.3f), -0.1f},
                                {s * hw, -0.45f},
                                {s * (hw - 0.9f), -0.45f}};
        c.fillSolid([&](Point p) { return sd::polygon(p, tail) - 0.03f; }, hex(rim));
        c.fillSolid([&](Point p) { return sd::polygon(p, tail); }, darken(hex(c1), 0.15f));
    }
    auto band = [&](Point p) { return sd::box(p, {0, 0.06f}, hw - 0.6f, 0.45f, 0.08f); };
    c.fillSolid(
        [&](Point p) {
            return band(Point{p.x, p.y + 0.08f});
        },
        Colour{0.1f, 0.03f, 0.2f, 0.35f}, 0.08f);
    c.fillSolid(band, hex(rim));
    c.fill([&](Point p) { return band(p) + 0.05f; },
           [&](Point p) { return mix(hex(c0), hex(c1), (0.5f - p.y) / 0.9f); });
    c.fillSolid(
        [&](Point p) {
            return sd::box(p, {0, 0.33f}, hw - 0.75f, 0.05f, 0.04f);
        },
        Colour{1, 1, 1, 0.4f});
    for (float y : {0.42f, -0.3f})
        c.fillSolid(
            [&](Point p) {
                // Folding x into periods of 0.3 gives dashes 0.12 long, centred at 0.15, 0.45 and
                // so on, mirrored about the middle. At x = 0.5 the remainder is 0.2, and 0.05 -
                // 0.06 = -0.01 is inside a dash.
                return sd::inter(std::fabs(std::fmod(std::fabs(p.x), 0.3f) - 0.15f) - 0.06f,
                                 std::fabs(p.y - y + 0.06f) - 0.018f);
            },
            Colour{1, 1, 1, 0.45f});
}

}  // namespace

void addPanels(Catalog& cat) {
    // The half sizes passed to the painter repeat the registered size, here 8 by 6 as 4 and 3;
    // change both together.
    cat["panel"] = {{8, 6}, [](Canvas& c) { drawPanel(c, 4, 3, kPanelPurple); }};
    cat["panel_tall"] = {{8, 10}, [](Canvas& c) { drawPanel(c, 4, 5, kPanelPurple); }};
    cat["panel_small"] = {{6, 4}, [](Canvas& c) { drawPanel(c, 3, 2, kPanelPurple); }};
    cat["panel_wide"] = {{9, 4}, [](Canvas& c) { drawPanel(c, 4.5f, 2, kPanelPurple); }};
    cat["panel_blue"] = {{8, 6}, [](Canvas& c) { drawPanel(c, 4, 3, kPanelBlue); }};
    cat["panel_header"] = {{6.5f, 1.4f},
                           [](Canvas& c) { drawRibbon(c, 3.2f, 0xFF7FB8, 0xE0357F, 0x7E1247); }};
    cat["banner"] = {{7, 1.5f}, [](Canvas& c) { drawRibbon(c, 3.45f, 0xFFD35C, 0xF08A12, 0x8A4A05); }};
    // The head-up boxes: a see-through purple box in a white rim with a soft shine;
    // pills for the old boxes, gently rounded corners for the head-up row's.
    // round, shineY and shineH are fractions of the half height; a shine inset
    // below 0 follows the pill's ends.
    auto hudBox = [](float rim, float round, float shineY, float shineH, float shineInset) {
        // Captures the settings by value, because the painter runs after hudBox has returned.
        // Sizes are read from the canvas at that time, so one painter can serve boxes of different
        // widths.
        return [=](Canvas& c) {
            float hw = c.halfW() - rim, hh = c.halfH() - rim;
            auto box = [&](Point p) { return sd::box(p, {0, 0}, hw, hh, round * hh); };
            // The white also lies beneath the see-through purple and lightens it; it isn't limited
            // to the rim.
            c.fillSolid(box, Colour{1, 1, 1, 0.6f});
            c.fill([&](Point p) { return box(p) + rim; },
                   [&](Point p) {
                       return mix(Colour{0.35f, 0.18f, 0.6f, 0.72f}, Colour{0.2f, 0.08f, 0.4f, 0.72f},
                                  (hh - p.y) / (2 * hh));
                   });
            // For panel_dark hh is 0.6 - 0.05 = 0.55, so the negative inset becomes 0.33 and the
            // shine's half height 0.121. Using that half height as the corner radius gives the
            // shine round ends.
            const float inset = shineInset < 0 ? hh * 0.6f : shineInset, sh = hh * shineH;
            c.fillSolid(
                [&](Point p) {
                    return sd::box(p, {0, hh * shineY}, hw - inset, sh, sh);
                },
                Colour{1, 1, 1, 0.15f}, rim * 0.8f);
        };
    };
    cat["panel_dark"] = {{3, 1.2f}, hudBox(0.05f, 1, 0.45f, 0.22f, -1)};
    cat["hud_box"] = cat["panel_dark"];
    const auto rowBox = hudBox(0.04f, 0.3f, 0.55f, 0.2f, 0.12f);
    cat["hud_tile"] = {{1.5f, 1}, rowBox};
    cat["hud_strip"] = {{2.75f, 1}, rowBox};
    cat["message_box"] = {
        {6, 2.4f}, [](Canvas& c) {
            // The tail starts at -0.7, above the box's lower edge at -0.8, so the two overlap and
            // the union has no seam. Shadow, rim and fill reuse this joined outline.
            auto bubble = [](Point p) {
                return sd::uni(sd::box(p, {0, 0.15f}, 2.85f, 0.95f, 0.5f),
                               sd::polygon(p, {{-1.9f, -0.7f}, {-1.3f, -0.7f}, {-2.1f, -1.15f}}));
            };
            c.fillSolid(
                [&](Point p) {
                    return bubble(Point{p.x, p.y + 0.08f});
                },
                Colour{0.1f, 0.05f, 0.3f, 0.3f}, 0.1f);
            c.fillSolid(bubble, hex(0x2A62C9));
            c.fill([&](Point p) { return bubble(p) + 0.06f; },
                   [](Point p) { return mix(hex(0xFFFFFF), hex(0xE4F0FF), (1.1f - p.y) / 2.2f); });
        }};
    cat["dimmer"] = {{1, 1}, [](Canvas& c) {
                         // A constant distance of -1 counts as inside at each point, so the colour
                         // covers the whole canvas without an edge.
                         c.fillSolid([](Point) { return -1.f; }, Colour{0.03f, 0.0f, 0.08f, 0.62f});
                     }};
    cat["white"] = {{1, 1}, [](Canvas& c) { c.fillSolid([](Point) { return -1.f; }, Colour{1, 1, 1, 1}); }};
    cat["shadow_oval"] = {{1, 0.4f}, [](Canvas& c) {
                              c.fillSolid(
                                  [](Point p) {
                                      return sd::ellipse(p, {0, 0}, 0.4f, 0.12f);
                                  },
                                  Colour{0.1f, 0.02f, 0.2f, 0.35f}, 0.08f);
                          }};
}

}  // namespace content::sprites
