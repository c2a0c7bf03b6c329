/*
 * Probes what a player would see and press at a point, by building the frame's draw list and
 * searching it from the last quad painted back to the first. expectCovered pairs that search with
 * the input system's own pick, since drawing order and press order are separate answers.
 */
#include "support/screen_probe.h"

#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/render.h"

std::string drawnOnTop(pf::Vec2 at) {
    const auto f = pf::draw::build(pf::screenWidth(), pf::screenHeight());
    // Quads count rows from the top: on a 960-high frame, y 100 becomes 860.
    const pf::Vec2 p{at.x, static_cast<float>(f.height) - at.y};
    for (auto pass = f.passes.rbegin(); pass != f.passes.rend(); ++pass)
        for (auto q = pass->quads.rbegin(); q != pass->quads.rend(); ++q) {
            const pf::Vec2 lo = q->screenMin(), hi = q->screenMax();
            // Fully transparent quads and those under a pixel wide or high hide nothing.
            if (q->color.a <= 0 || hi.x - lo.x < 1 || hi.y - lo.y < 1) continue;
            if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) continue;
            if (q->clipped && (p.x < static_cast<float>(q->clip.x) || p.y < static_cast<float>(q->clip.y) ||
                               p.x > static_cast<float>(q->clip.x + q->clip.w) ||
                               p.y > static_cast<float>(q->clip.y + q->clip.h)))
                continue;
            return q->object;
        }
    return {};
}

void expectCovered(const char* what, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        auto at = pf::input::screenPointOf(n);
        // A name with no screen point ends the whole check here, leaving later names untested.
        ASSERT_TRUE(at) << what << ": " << n;
        EXPECT_NE(drawnOnTop(*at), n) << what << ": " << n << " is drawn over it";
        auto hit = pf::input::pick(*at);
        // A press that reaches nothing also passes. Objects are compared by identity, not by name.
        EXPECT_TRUE(!hit || hit->object.get() != pf::findIncludingInactive(n).get())
            << what << ": " << n << " takes a press";
    }
}
