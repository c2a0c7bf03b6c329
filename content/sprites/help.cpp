// Help pictures: a light card with a small board situation and its result.
#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

// Registers five help cards of the same size, 5 by 4. Each drawing function paints the card first
// and then the cells with their pieces on top. The first card shows a swap with two opposite
// arrows, while the other four show a starting situation on the left, an arrow and the result on
// the right. The helper lambdas are captured by value, because the stored functions run after
// addHelp has returned and its locals are gone.
void addHelp(Catalog& cat) {
    auto card = [](Canvas& c) {
        auto b = [](Point p) { return sd::box(p, {0, 0}, 2.4f, 1.9f, 0.3f); };
        c.fillSolid(
            [&](Point p) {
                return b(Point{p.x, p.y + 0.06f});
            },
            Colour{0.1f, 0.05f, 0.2f, 0.3f}, 0.08f);
        c.fillSolid(b, hex(0x6A2FB0));
        // Shrinking the card by 0.06 leaves the purple one visible as a border, and the blend
        // covers the card's full height from 1.9 to -1.9.
        c.fill([&](Point p) { return b(p) + 0.06f; },
               [](Point p) { return mix(hex(0xFFFFFF), hex(0xEDE6FF), (1.9f - p.y) / 3.8f); });
    };
    // A cell is 0.94 * s wide, so cells placed s apart keep a gap of 0.06 * s, about 0.05 on the
    // first card.
    auto cell = [](Canvas& c, Point at, float s) {
        c.fillSolid([&](Point p) { return sd::box(p, at, 0.47f * s, 0.47f * s, 0.08f * s); },
                    Colour{0.8f, 0.82f, 0.96f, 0.7f});
    };
    cat["help_0"] = {{5, 4}, [card, cell](Canvas& c) {
                         card(c);
                         float s = 0.8f;
                         for (int i = 0; i < 3; ++i)
                             cell(c, {(-0.8f + 0.8f * static_cast<float>(i)), -0.3f}, s);
                         // A fourth cell sits exactly one cell size above the last of the row. It
                         // holds a piece of kind 0 and the cell below it one of kind 4, so
                         // exchanging the two puts three of kind 0 in a row.
                         cell(c, {0.8f, 0.5f}, s);
                         drawPiece(c, 0, Placement{{-0.8f, -0.3f}, s});
                         drawPiece(c, 0, Placement{{0.0f, -0.3f}, s});
                         drawPiece(c, 4, Placement{{0.8f, -0.3f}, s});
                         drawPiece(c, 0, Placement{{0.8f, 0.5f}, s});
                         drawArrow(c, {1.45f, 0.45f}, {1.45f, -0.25f}, 0.1f, hex(0xFFC928));
                         drawArrow(c, {1.65f, -0.25f}, {1.65f, 0.45f}, 0.1f, hex(0xFFC928));
                     }};
    auto rowToResult = [card, cell](Canvas& c, int count, const std::string& result) {
        card(c);
        float s = 0.6f;
        float x0 = -2.0f;
        for (int i = 0; i < count; ++i) {
            Point at{x0 + s * static_cast<float>(i), 0};
            cell(c, at, s);
            drawPiece(c, 1, Placement{at, s});
        }
        // The arrow starts 0.1 before the place where the next cell would be centred. With four
        // pieces that is -2.0 + 2.4 - 0.1 = 0.3, and the tip is at 0.9.
        drawArrow(c, {x0 + s * static_cast<float>(count) - 0.1f, 0},
                  {x0 + s * static_cast<float>(count) + 0.5f, 0}, 0.09f, hex(0xFFC928));
        Point res{1.6f, 0};
        // The colour bomb has its own painter and takes no piece kind; other names go to
        // drawSpecial with kind 1, the kind shown in the row.
        if (result == "colorbomb")
            drawColorBomb(c, Placement{res, 1.1f});
        else
            drawSpecial(c, 1, result, Placement{res, 1.1f});
    };
    cat["help_1"] = {{5, 4}, [rowToResult](Canvas& c) { rowToResult(c, 4, "row"); }};
    cat["help_2"] = {{5, 4}, [rowToResult](Canvas& c) { rowToResult(c, 5, "colorbomb"); }};
    cat["help_3"] = {{5, 4}, [card, cell](Canvas& c) {
                         card(c);
                         float s = 0.6f;
                         // An L made of a column of three and a row of three that share the corner
                         // cell, hence five cells.
                         const Point cells[] = {
                             {-1.9f, 0.6f}, {-1.9f, 0.0f}, {-1.9f, -0.6f}, {-1.3f, -0.6f}, {-0.7f, -0.6f}};
                         for (Point at : cells) {
                             cell(c, at, s);
                             drawPiece(c, 3, Placement{at, s});
                         }
                         drawArrow(c, {-0.2f, 0}, {0.6f, 0}, 0.09f, hex(0xFFC928));
                         drawSpecial(c, 3, "bomb", Placement{{1.5f, 0}, 1.1f});
                     }};
    cat["help_4"] = {
        {5, 4}, [card, cell](Canvas& c) {
            card(c);
            float s = 0.75f;
            for (int i = 0; i < 3; ++i) {
                Point at{-1.5f + s * static_cast<float>(i), -0.4f};
                cell(c, at, s);
                drawPiece(c, 5, Placement{at, s});
            }
            // The rock lies 0.75 above the middle piece, one cell size, so it touches the row as a
            // direct neighbour.
            Point rock{-0.75f, 0.35f};
            cell(c, rock, s);
            c.fillSolid([&](Point p) { return sd::box(p, rock, 0.36f, 0.36f, 0.1f); }, hex(0x8C939E));
            for (int k = 0; k < 3; ++k)
                c.fillSolid(
                    [&](Point p) {
                        // One short crack is turned by 0, 120 and 240 degrees about the rock's
                        // centre. It ends about 0.32 from the centre, thickness included, inside
                        // the rock's half width of 0.36.
                        return sd::segment(p, rock + rot(Point{0.05f, 0}, 120.f * static_cast<float>(k)),
                                           rock + rot(Point{0.3f, 0.05f}, 120.f * static_cast<float>(k)),
                                           0.02f);
                    },
                    hex(0x23262C));
            drawArrow(c, {0.4f, 0}, {1.0f, 0}, 0.09f, hex(0xFFC928));
            drawStar(c, Placement{{1.7f, 0.1f}, 1.0f}, true);
        }};
}

}  // namespace content::sprites
