// The level map: nodes, path dots, the marker and the flag.
#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// Paints from back to front: halo, disc, ring, lock. The disc hides the middle of the halo, so
// only its fading outer part shows.
void drawNode(Canvas& c, unsigned l, unsigned b, unsigned d, unsigned r, bool halo, bool locked) {
    if (halo)
        c.fill(
            [](Point p) {
                return sd::circle(p, {0, 0}, 0.6f);
            },
            [](Point p) {
                // Opacity falls linearly to zero at radius 0.6, the edge of the 1.2 wide node
                // canvas; at 0.45, near the disc's edge, it is 0.7 * 0.25 = 0.175.
                return Colour{1, 0.95f, 0.5f, 0.7f * (1 - std::clamp(len(p) / 0.6f, 0.f, 1.f))};
            });
    // The centre is raised by 0.02, which is why the box passed to glossy runs from -0.43 to 0.47
    // in y.
    auto disc = [](Point p) { return sd::circle(p, {0, 0.02f}, 0.45f); };
    Gloss g{hex(l), hex(b), hex(d), hex(r)};
    g.sparkle = false;
    g.shadowOffset = 0.06f;
    glossy(c, disc, Box{-0.45f, -0.43f, 0.45f, 0.47f}, g);
    c.fillSolid([](Point p) { return sd::ring(p, {0, 0.02f}, 0.36f, 0.018f); }, Colour{1, 1, 1, 0.55f});
    if (locked) drawSymbol(c, "lock", Placement{{0, 0.02f}, 0.55f}, Colour{0.93f, 0.95f, 1, 1});
}

}  // namespace

void addMap(Catalog& cat) {
    // Must stay static: the painters stored in the catalogue keep pointers to these rows and use
    // them after addMap has returned. The colours repeat five button palettes as separate values,
    // so a change in kButtonPals doesn't reach the nodes.
    static const unsigned nodes[5][4] = {{0xFFB1D6, 0xFF5CA5, 0xC42A74, 0x86184E},
                                         {0x8ECCFF, 0x2F86F0, 0x1A52B5, 0x0F3578},
                                         {0x8DF07B, 0x3CC24A, 0x1E8A2E, 0x125E22},
                                         {0xFFC46B, 0xFF8E1E, 0xCC5A06, 0x8A3A03},
                                         {0xD6A6FF, 0x9552E0, 0x5F27A6, 0x3F1870}};
    for (int i = 0; i < 5; ++i) {
        const unsigned* k = nodes[i];
        cat["node_" + std::to_string(i)] = {
            {1.2f, 1.2f}, [k](Canvas& c) { drawNode(c, k[0], k[1], k[2], k[3], false, false); }};
    }
    // Copies the finished entry, so this has to come after the loop.
    cat["node_open"] = cat["node_0"];
    cat["node_done"] = {{1.2f, 1.2f},
                        [](Canvas& c) { drawNode(c, 0xFFF3A0, 0xFFC928, 0xE08600, 0x8F5200, false, false); }};
    // The same colours as node_0, set apart by the halo.
    cat["node_current"] = {
        {1.2f, 1.2f}, [](Canvas& c) { drawNode(c, 0xFFB1D6, 0xFF5CA5, 0xC42A74, 0x86184E, true, false); }};
    cat["node_locked"] = {
        {1.2f, 1.2f}, [](Canvas& c) { drawNode(c, 0xC9CFDC, 0x8D95A8, 0x5D6478, 0x3A4050, false, true); }};
    cat["path_dot"] = {
        {0.3f, 0.3f}, [](Canvas& c) {
            c.fillSolid(
                [](Point p) {
                    // The shadow is 0.01 larger than the dot and sits 0.025 lower, so it shows
                    // mainly below.
                    return sd::circle(p, {0, -0.015f}, 0.1f);
                },
                Colour{0.2f, 0.1f, 0.3f, 0.35f}, 0.03f);
            c.fill(
                [](Point p) {
                    return sd::circle(p, {0, 0.01f}, 0.09f);
                },
                [](Point p) { return mix(hex(0xFFFFFF), hex(0xFFE0F0), (0.1f - p.y) / 0.2f); });
        }};
    cat["map_marker"] = {
        {1, 1.4f}, [](Canvas& c) {
            // The smooth minimum rounds the joins between the round head and the downward
            // triangle. The extremes, 0.2 + 0.4 = 0.6 at the top and -0.62 at the tip, are
            // repeated in the box below.
            auto pin = [](Point p) {
                return sd::smin(sd::circle(p, {0, 0.2f}, 0.4f),
                                sd::polygon(p, {{0, -0.62f}, {-0.3f, 0.0f}, {0.3f, 0.0f}}), 0.08f);
            };
            glossy(c, pin, Box{-0.4f, -0.62f, 0.4f, 0.6f}, glossOf(pal("red")));
            c.fillSolid([](Point p) { return sd::circle(p, {0, 0.2f}, 0.24f); }, Colour{1, 1, 1, 1});
            drawIcon(c, "heart", Placement{{0, 0.19f}, 0.42f});
        }};
    cat["map_flag"] = {
        {1, 1.2f}, [](Canvas& c) {
            c.fillSolid([](Point p) { return sd::box(p, {-0.3f, 0}, 0.035f, 0.55f, 0.02f); }, hex(0x6E4A2A));
            auto flag = [](Point p) {
                // The outer corner's height depends on the x of the sampled point, so the polygon
                // is rebuilt for each sample and its long edges come out wavy. At x = 0.4 the
                // corner lies near 0.36. The left edge at -0.27 slightly overlaps the pole, whose
                // side is at -0.265, and so leaves no gap.
                return sd::polygon(
                    p, {{-0.27f, 0.55f}, {0.4f, 0.38f + 0.04f * std::sin(p.x * 9)}, {-0.27f, 0.1f}});
            };
            glossy(c, flag, Box{-0.27f, 0.1f, 0.4f, 0.55f}, glossOf(pal("red")));
        }};
}

}  // namespace content::sprites
