#pragma once
// Drawable and camera components. Drawing itself lives in the backends; these
// hold what the game reads and writes, and their world bounds.
#include <string>
#include <vector>

#include "platform/core.h"

namespace pf {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(const Vec3& p) const;
};

// Size in world units of a sprite drawn at scale 1 (the art library answers;
// unknown sprites are one unit square).
Vec2 spriteWorldSize(std::string_view sprite);
void setSpriteSizeProvider(std::function<Vec2(std::string_view)> fn);

class Renderer : public Component {
  public:
    static constexpr unsigned char kListedAs = 3;  // kept for drawing
    int sortingLayer = 0;
    int sortingOrder = 0;
    virtual Bounds bounds() const = 0;
};

class SpriteRenderer : public Renderer {
  public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    Color materialColor{1, 1, 1, 1};
    Vec2 textureOffset{0, 0};  // texture scrolling, wraps
    bool flipX = false;
    bool flipY = false;
    Vec2 size() const { return spriteWorldSize(sprite); }
    Bounds bounds() const override;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextLabel : public Renderer {
  public:
    std::string text;
    int fontSize = 32;
    float characterSize = 1.0f;  // a font pixel is characterSize / 10 world units
    Color color{1, 1, 1, 1};
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = true;
    bool outline = true;
    // World size of the text at scale 1 (the font's metrics when installed,
    // otherwise an estimate).
    Vec2 textSize() const;
    Bounds bounds() const override;
};
void setTextSizeProvider(std::function<Vec2(const TextLabel&)> fn);

class ParticleEmitter : public Renderer {
  public:
    std::string sprite = "particle";
    float duration = 1.0f;
    float startLifetime = 0.5f;
    float startSpeed = 2.0f;
    float startSize = 0.3f;
    Color startColor{1, 1, 1, 1};
    float rate = 0;  // particles per second while playing
    int burst = 20;  // particles at the start of each play
    bool loop = false;
    bool playOnEnable = true;
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    Bounds bounds() const override;
    void onEnable() override;
    void update() override;

    struct Particle {
        Vec3 pos, vel;
        float age = 0, life = 1, size = 0.3f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    void emit(int n);
    bool playing_ = false;
    float elapsed_ = 0;
    float emitCarry_ = 0;
    std::vector<Particle> particles_;
};

// Keeps drawing inside a box of the object's local space: the object's own
// renderers and every renderer below it draw only there, and boxes up the
// tree intersect. On screen the box is the upright rectangle around its corners.
class ClipRect : public Component {
  public:
    static constexpr unsigned char kListedAs = 4;  // kept for drawing
    Rect area{-0.5f, -0.5f, 1, 1};                 // lower-left corner and size
};

// Collider for pointer picking: a box in the object's local space.
class BoxCollider : public Component {
  public:
    static constexpr unsigned char kListedAs = 1;  // kept for picking
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 0};
    Bounds bounds() const;
};

// Screen size in pixels (headless: settable; the window backend keeps it current).
int screenWidth();
int screenHeight();
void setScreenSize(int w, int h);

class Camera : public Component {
  public:
    static constexpr unsigned char kListedAs = 2;  // kept for picking
    float orthographicSize = 5.0f;                 // half the view height in world units
    float depth = 0;
    unsigned cullingMask = ~0u;  // bit per layer
    Rect viewport{0, 0, 1, 1};   // normalised, origin bottom-left
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
    bool clearColor =
        true;  // fill the viewport with backgroundColor first; false on cameras drawn over another
    float aspect() const;
    // Screen points are pixels with the origin at the bottom left.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
    bool seesLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
    // The first enabled camera tagged "MainCamera".
    static Ref<Camera> main();
    // Enabled cameras of active objects, by depth ascending.
    static std::vector<Ref<Camera>> all();
};

}  // namespace pf
