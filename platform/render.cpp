/*
 * Works out world-space boxes for drawables and colliders, moves particles, and converts points
 * between screen pixels and world units. Each bounds() describes a flat or solid box in local
 * space and hands it to worldBox(), which applies the transform. Sprite and text sizes come from
 * installed provider functions, with simple fallbacks while none is set. The cameras read the
 * shared screen size on each conversion, so a resize takes effect at once.
 */
#include "platform/render.h"

#include <algorithm>

#include "platform/rng.h"

namespace pf {
namespace {
std::function<Vec2(std::string_view)> g_spriteSize;
std::function<Vec2(const TextLabel&)> g_textSize;
int g_screenW = 540, g_screenH = 960;

// The bits of i pick the corner: i = 5 is +x, -y, +z. All eight corners are transformed because
// rotation can make any of them the extreme one, so a unit square turned by 45 degrees gets
// extents of about 0.707.
Bounds worldBox(const Transform& t, Vec3 localCenter, Vec3 localSize) {
    const Mat4& m = t.localToWorld();
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        Vec3 c{localCenter.x + ((i & 1) ? 0.5f : -0.5f) * localSize.x,
               localCenter.y + ((i & 2) ? 0.5f : -0.5f) * localSize.y,
               localCenter.z + ((i & 4) ? 0.5f : -0.5f) * localSize.z};
        Vec3 w = m.transformPoint(c);
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], w[a]);
            hi[a] = std::max(hi[a], w[a]);
        }
    }
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
}  // namespace

// Depth is ignored and the edges count as inside, so a flat box still contains points at another
// z.
bool Bounds::contains(const Vec3& p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

Vec2 spriteWorldSize(std::string_view sprite) {
    if (g_spriteSize) return g_spriteSize(sprite);
    return {1, 1};
}
void setSpriteSizeProvider(std::function<Vec2(std::string_view)> fn) { g_spriteSize = std::move(fn); }
void setTextSizeProvider(std::function<Vec2(const TextLabel&)> fn) { g_textSize = std::move(fn); }

Bounds SpriteRenderer::bounds() const {
    Vec2 s = size();
    return worldBox(transform(), {0, 0, 0}, {s.x, s.y, 0});
}

Vec2 TextLabel::textSize() const {
    if (g_textSize) return g_textSize(*this);
    // Estimate: an average glyph is 0.6 of the font size wide.
    int lines = 1, longest = 0, cur = 0;
    // UTF-8 continuation bytes are skipped, so an accented letter stored in two bytes counts as
    // one glyph.
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            cur = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            longest = std::max(longest, ++cur);
        }
    }
    // With fontSize 32 and characterSize 1, px is 3.2, so "AB\nC" measures 3.84 by 7.68: two
    // glyphs wide, two lines high.
    float px = static_cast<float>(fontSize) * characterSize / 10.0f;
    return {0.6f * px * static_cast<float>(longest), px * 1.2f * static_cast<float>(lines)};
}

Bounds TextLabel::bounds() const {
    Vec2 s = textSize();
    // Relies on the order of TextAnchor: a % 3 is the column and a / 3 the row. UpperLeft (0)
    // moves the centre right and down by half the size, which puts the box's top left corner on
    // the transform.
    int a = static_cast<int>(anchor);
    float cx = (a % 3 == 0) ? s.x / 2 : (a % 3 == 2 ? -s.x / 2 : 0);
    float cy = (a / 3 == 0) ? -s.y / 2 : (a / 3 == 2 ? s.y / 2 : 0);
    return worldBox(transform(), {cx, cy, 0}, {s.x, s.y, 0});
}

// Restarts the clock and fires the burst, but particles still in flight are kept.
void ParticleEmitter::play() {
    playing_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
    emit(burst);
}
void ParticleEmitter::stop() { playing_ = false; }
void ParticleEmitter::onEnable() {
    if (playOnEnable) play();
}
// Positions are stored in world space, so moving the emitter later doesn't drag particles already
// released.
void ParticleEmitter::emit(int n) {
    Vec3 origin = transform().position();
    for (int i = 0; i < n; ++i) {
        float ang = rng::range(0.0f, 6.2831853f);
        float sp = startSpeed * rng::range(0.5f, 1.0f);
        particles_.push_back(
            {origin, {std::cos(ang) * sp, std::sin(ang) * sp, 0}, 0, startLifetime, startSize});
    }
}
// Existing particles are aged before new ones are added, so a new particle first moves on the next
// update. Stopping ends emission only; those in flight live out their time.
void ParticleEmitter::update() {
    float dt = deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.pos += p.vel * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    elapsed_ += dt;
    if (rate > 0) {
        // The fraction is carried over between frames. At rate 20 and dt 0.016 each frame adds
        // 0.32, so the fourth reaches 1.28, emits one and keeps 0.28.
        emitCarry_ += rate * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        emit(n);
    }
    if (elapsed_ >= duration) {
        if (loop) {
            elapsed_ = 0;
            emit(burst);
        } else {
            playing_ = false;
        }
    }
}
Bounds ParticleEmitter::bounds() const { return worldBox(transform(), {0, 0, 0}, {startSize, startSize, 0}); }

Bounds BoxCollider::bounds() const { return worldBox(transform(), center, size); }

int screenWidth() { return g_screenW; }
int screenHeight() { return g_screenH; }
// At least one pixel each way keeps later divisions by the screen size away from zero.
void setScreenSize(int w, int h) {
    g_screenW = std::max(1, w);
    g_screenH = std::max(1, h);
}

float Camera::aspect() const {
    float w = viewport.w * static_cast<float>(screenWidth());
    float h = viewport.h * static_cast<float>(screenHeight());
    return h > 0 ? w / h : 1.0f;
}

// On a 540 x 960 screen with a full viewport and orthographicSize 5, pixel (540, 480) gives nx 1
// and ny 0.5, so the point lies 2.8125 right of the camera. Only the camera's position counts, not
// its rotation, and s.z is an offset from its z.
Vec3 Camera::screenToWorldPoint(const Vec3& s) const {
    float vw = viewport.w * static_cast<float>(screenWidth());
    float vh = viewport.h * static_cast<float>(screenHeight());
    float nx = (s.x - viewport.x * static_cast<float>(screenWidth())) / std::max(1.0f, vw);
    float ny = (s.y - viewport.y * static_cast<float>(screenHeight())) / std::max(1.0f, vh);
    Vec3 p = transform().position();
    return {p.x + (nx - 0.5f) * 2 * orthographicSize * aspect(), p.y + (ny - 0.5f) * 2 * orthographicSize,
            p.z + s.z};
}

// The inverse of screenToWorldPoint(); z comes back relative to the camera. Needs a nonzero
// orthographicSize and aspect.
Vec3 Camera::worldToScreenPoint(const Vec3& w) const {
    Vec3 p = transform().position();
    float nx = (w.x - p.x) / (2 * orthographicSize * aspect()) + 0.5f;
    float ny = (w.y - p.y) / (2 * orthographicSize) + 0.5f;
    return {
        viewport.x * static_cast<float>(screenWidth()) + nx * viewport.w * static_cast<float>(screenWidth()),
        viewport.y * static_cast<float>(screenHeight()) +
            ny * viewport.h * static_cast<float>(screenHeight()),
        w.z - p.z};
}

Ref<Camera> Camera::main() {
    for (auto& g : findAllWithTag("MainCamera"))
        if (auto c = g->getComponent<Camera>(); !c.isNull() && c->enabled()) return c;
    return {};
}

// Cameras of equal depth keep their listed order thanks to the stable sort. The static cast needs
// kListedAs to list cameras alone.
std::vector<Ref<Camera>> Camera::all() {
    std::vector<Ref<Camera>> out;
    for (Component* c : detail::activeListed(kListedAs))
        if (c->isAlive() && c->isActiveAndEnabled())
            out.emplace_back(std::static_pointer_cast<Camera>(c->shared_from_this()));
    std::stable_sort(out.begin(), out.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
    return out;
}

}  // namespace pf
