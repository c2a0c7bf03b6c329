// Words: praise, combo calls and title letters.
#include <string>

#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// Rasterizes the word once and stamps that image twice, so shadow and gradient share exactly the
// same outline. An empty raster draws nothing.
void drawWord(Canvas& c, const std::string& word, unsigned top, unsigned bottom) {
    float h = c.halfH() * 2 * 0.78f;
    // Dividing by the size of one canvas pixel turns the height into a glyph size in pixels. The
    // clamp keeps tiny canvases at 12 or more and large ones at 240 or less.
    int px = std::clamp(static_cast<int>(h / c.pixel() * 0.72f), 12, 240);
    auto raster = pf::text::rasterize(word, px, true, true, pf::text::Align::Center);
    if (raster.image.empty()) return;
    float worldH = h;
    float maxW = c.halfW() * 2 * 0.96f;
    float wOf = worldH * static_cast<float>(raster.image.w) / static_cast<float>(raster.image.h);
    // Width follows height at a fixed aspect ratio, so scaling the height alone makes a long word
    // fit: one twice too wide gets half the height.
    if (wOf > maxW) worldH *= maxW / wOf;
    Colour t = hex(top), b = hex(bottom);
    // Shadow, then the word with its gradient.
    c.stampText(raster.image, {0.f, -0.06f * worldH}, worldH, [](Point) {
        return Colour{0.15f, 0.05f, 0.3f, 0.45f};
    });
    // The blend factor is 0 at the top edge, y = worldH / 2, and 1 at the bottom edge, y = -worldH
    // / 2.
    c.stampText(raster.image, {0.f, 0.f}, worldH,
                [&](Point p) { return mix(t, b, (worldH / 2 - p.y) / worldH); });
}

}  // namespace

void addWords(Catalog& cat) {
    static const char* praise[] = {"Good!", "Great!", "Awesome!"};
    for (int i = 0; i < 3; ++i) {
        std::string w = praise[i];
        // The lambda runs later, so it captures its own copy of the word.
        cat["praise_" + std::to_string(i)] = {{6, 1.6f},
                                              [w](Canvas& c) { drawWord(c, w, 0xFFF3A0, 0xFF9A1E); }};
    }
    static const char* combos[] = {"Nice!", "Sweet!", "Super!", "Amazing!", "Fantastic!"};
    static const unsigned comboCols[5][2] = {{0xB0F5FF, 0x2F86F0},
                                             {0xFFC9E6, 0xFF3E96},
                                             {0xC8FFA8, 0x2FB84A},
                                             {0xFFE6A0, 0xFF7A1E},
                                             {0xE6C8FF, 0x9552E0}};
    for (int i = 0; i < 5; ++i) {
        std::string w = combos[i];
        // This pointer may be captured because the colour table is static and outlives the call.
        const unsigned* k = comboCols[i];
        cat["combo_" + std::to_string(i)] = {{6, 1.6f}, [w, k](Canvas& c) { drawWord(c, w, k[0], k[1]); }};
    }
    for (char ch = 'A'; ch <= 'Z'; ++ch) {
        // Seven colours repeat along the alphabet: A takes 0, G takes 6 and H starts again at 0.
        const PieceColor& pc = pieceColor((ch - 'A') % 7);
        std::string w(1, ch);
        // Packs the channels as 0xRRGGBB, the form drawWord takes. The casts truncate, so 0.5
        // becomes 127; a channel above 1 would spill into its neighbour's bits.
        unsigned top = (static_cast<unsigned>(pc.light.r * 255) << 16) |
                       (static_cast<unsigned>(pc.light.g * 255) << 8) |
                       static_cast<unsigned>(pc.light.b * 255);
        unsigned bot = (static_cast<unsigned>(pc.base.r * 255) << 16) |
                       (static_cast<unsigned>(pc.base.g * 255) << 8) | static_cast<unsigned>(pc.base.b * 255);
        cat[std::string("title_") + ch] = {{1.4f, 1.6f},
                                           [w, top, bot](Canvas& c) { drawWord(c, w, top, bot); }};
    }
}

}  // namespace content::sprites
