/*
 * Fits the goal strip, the goal intro panel and single HUD texts into the room they have, by
 * measuring what is drawn and then setting scale and position. The strip and the intro are fitted
 * once, in the first update that finds their target alive, so their contents must be built by
 * then. HudTextFit keeps watching its label and fits it again when the text changes.
 */
#include "levels/GoalDisplayFit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/KRVUtils.h"
#include "levels/WinningConditions.h"
#include "platform/render.h"
#include "screen_services/UIResolutionSet.h"

namespace {

void growBounds(const pf::Bounds& b, pf::Vec3& lo, pf::Vec3& hi) {
    lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), lo.z};
    hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), hi.z};
}

// World bounds of what is drawn under root: active sprites and texts that say something.
void drawnBounds(const pf::Transform& root, pf::Vec3& lo, pf::Vec3& hi) {
    // Starts with the children, so root's own sprite or text is not measured. An inactive child
    // drops out with everything below it.
    for (int i = 0; i < root.childCount(); ++i) {
        pf::Transform* k = root.child(i);
        if (!k || !k->gameObject().activeSelf()) continue;
        pf::GameObject& g = k->gameObject();
        if (auto sr = g.getComponent<pf::SpriteRenderer>(); sr && !sr->sprite.empty())
            growBounds(sr->bounds(), lo, hi);
        if (auto t = g.getComponent<pf::TextLabel>(); t && !t->text.empty()) growBounds(t->bounds(), lo, hi);
        drawnBounds(*k, lo, hi);
    }
}

}  // namespace

void GoalStripFit::update() {
    if (done_ || !wc.alive()) return;
    done_ = true;
    // Starts inside out, so the first bounds replace both corners; if it is still inside out
    // afterwards, nothing was drawn.
    pf::Vec3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
    drawnBounds(transform(), lo, hi);
    if (hi.x < lo.x) return;
    const float w = std::max(hi.x - lo.x, 1e-3f), h = std::max(hi.y - lo.y, 1e-3f);
    const float p0 = std::max(transform().lossyScale().y, 1e-6f);
    // A factor on top of the present scale, with maxScale capping the result. Contents of 8 by 2
    // in a box of 6 by 3, at scale 1 and maxScale 1.5, give min(0.75, 1.5, 1.5) = 0.75.
    const float r = std::min({width / w, height / h, maxScale / p0});
    const pf::Vec3 at = transform().position();
    const pf::Vec3 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0};
    transform().setLocalScale({p0 * r, p0 * r, 1});
    // Scaling moves the contents' middle relative to the pivot, so the scaled offset is taken off:
    // with the pivot at 0, the middle at 2, r = 0.75 and centre 0, the pivot goes to -1.5.
    transform().setPosition({centre.x - (mid.x - at.x) * r, centre.y - (mid.y - at.y) * r, at.z});
    // The treasure flies to where its icon now is.
    if (wc->isTreasureGame && !wc->TargetRef.empty() && wc->TargetRef.back().alive())
        wc->treasurepos = wc->TargetRef.back()->transform().position();
}

void GoalIntroFit::update() {
    if (done_ || !holder.alive()) return;
    done_ = true;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    pf::Transform& h = holder->transform();
    for (int i = 0; i < h.childCount(); ++i) {
        pf::Transform* k = h.child(i);
        if (!k || !k->gameObject().activeSelf()) continue;
        pf::GameObject& g = k->gameObject();
        // These two are sized from the result below, so they must not count towards it.
        if (&g == back.get() || &g == dimmer.get()) continue;
        pf::Vec2 size{0, 0};
        if (auto sr = g.getComponent<pf::SpriteRenderer>(); sr && !sr->sprite.empty()) size = sr->size();
        if (auto t = g.getComponent<pf::TextLabel>(); t && !t->text.empty()) size = t->textSize();
        const pf::Vec3 s = k->localScale(), p = k->localPosition();
        const float hx = std::abs(size.x * s.x) / 2, hy = std::abs(size.y * s.y) / 2;
        if (hx <= 0 && hy <= 0) continue;
        x0 = std::min(x0, p.x - hx), x1 = std::max(x1, p.x + hx);
        y0 = std::min(y0, p.y - hy), y1 = std::max(y1, p.y + hy);
    }
    if (x1 < x0) x0 = -2, x1 = 2, y0 = -1, y1 = 1;
    // Margins of 0.7 at each side and 0.6 above and below; the 0.6 returns wherever the panel's
    // top or bottom edge is worked out.
    const float panelW = x1 - x0 + 1.4f, panelH = y1 - y0 + 1.2f;
    const float m = std::max(UIResolutionSet::Multiplier, 1e-3f);
    const float k = std::min(maxScale, 1.9f * halfW / (panelW * m));
    transform().setLocalScale({k, k, 1});
    float okTop = kGoalIntroOkY + 0.5f * kGoalIntroOkScale * pf::spriteWorldSize("button_green").y;
    if (okFrame.alive()) {
        const pf::Transform& f = okFrame->transform();
        okTop = f.position().y + f.localScale().y * okTop;
    }
    const float bottom = okTop + 0.15f;
    transform().setPosition({0, bottom - k * (y0 - 0.6f), transform().position().z});
    if (back.alive()) {
        const std::string art = panelW / panelH > 1.8f ? "panel_wide" : "panel";
        if (auto sr = back->getComponent<pf::SpriteRenderer>()) sr->sprite = art;
        const pf::Vec2 a = pf::spriteWorldSize(art);
        back->transform().setLocalPosition({(x0 + x1) / 2, (y0 + y1) / 2, -3});
        back->transform().setLocalScale({panelW / a.x, panelH / a.y, 1});
    }
    // The dimmer travels with the panel; it is wide enough to cover the
    // screen through the spring of the entrance and gone when the panel leaves.
    if (dimmer.alive()) {
        const float z = kGoalIntroDimmerZ - holder->transform().position().z;
        // Undoes this object's own height, so the dimmer stays centred on y 0.
        dimmer->transform().setLocalPosition({0, -transform().position().y / k, z});
        dimmer->transform().setLocalScale({5 * halfW / (k * m), 2.2f * halfH / k, 1});
    }
    for (const auto* part : {&holder, &okFrame, &balloonFrame}) {
        if (!part->alive()) continue;
        for (auto& r : (*part)->getComponentsInChildren<pf::Renderer>(true))
            if (!dimmer.alive() || &r->gameObject() != dimmer.get()) r->sortingLayer = frontLayer;
    }
    if (balloonFrame.alive() && balloon.alive()) {
        // The panel's top right corner once the holder has settled at x 0 and x scale m.
        const float right = k * m * (x0 + x1 + panelW) / 2;
        const float top = transform().position().y + k * (y1 + 0.6f);
        const pf::Vec2 art = pf::spriteWorldSize("hint_balloon");
        const float bh = std::min(1.5f * k, 0.2f * halfH), bw = bh * art.x / std::max(art.y, 1e-3f);
        const float margin = 0.1f * bw;
        const float x = std::max(std::min(right - 0.3f * bw, halfW - bw / 2 - margin), bw / 2);
        // The entrance tween ends at a fixed local x, so the frame is scaled until that spot falls
        // on x. The balloon's own scale is then divided by f to keep its height at bh.
        const float f = x / (kBalloonRestX * m);
        balloonFrame->transform().setPosition({0, top + 0.3f * bh, balloonFrame->transform().position().z});
        balloonFrame->transform().setLocalScale({f, f, 1});
        const float s = bh / (f * std::max(art.y, 1e-3f));
        balloon->transform().setLocalScale({s, s, 1});
        balloon->transform().setLocalPosition({(halfW + bw) / f, 0, balloon->transform().localPosition().z});
    }
}

void HudTextFit::update() {
    auto t = getComponent<pf::TextLabel>();
    if (t.isNull() || (!first_ && t->text == shown_)) return;
    first_ = false;
    shown_ = t->text;
    const float w = t->textSize().x;
    // textSize leaves the object's scale out, so earlier fits do not add up: a width of 5 in 4
    // gives 0.8, and a shorter text returns to 1.
    const float k = w > maxWidth ? maxWidth / w : 1.0f;
    transform().setLocalScale({k, k, 1});
}
