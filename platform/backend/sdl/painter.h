#pragma once
// The painter: a frame's draw list (platform/draw.h) painted through one SDL renderer, the
// window's or the headless screenshot's software one.
#include <memory>
#include <vector>

#include "platform/draw.h"

struct SDL_Renderer;

namespace pf::draw {

// The CPU side of a frame's first paint (pictures drawn and sized, text rasters made),
// made before a painter exists: the window makes it on another thread while its renderer
// is being created. It uses the art library and the fonts, so nothing else may meanwhile.
struct Prepared;
std::shared_ptr<Prepared> prepare(const Frame& frame, bool software);

// Paints frames through one SDL renderer; owns the textures it makes (sprite
// pictures at the mip level the screen size needs, text rasters).
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    // Draws the pictures the frame needs that nobody has drawn yet, then paints it (only the
    // boxes `within`, when given: the rest of the target keeps what it holds).
    void paint(const Frame& frame, const std::vector<Area>* within = nullptr);
    // Uses what `prepare` made in the next paint.
    void adopt(std::shared_ptr<Prepared> ready);
    // The pixels a quad can touch on a screen of width x height pixels, as far as this
    // painter's textures tell: a quad's box, narrowed to where its picture is not clear.
    Area cover(const Quad& q, int width, int height) const;
    // The pixels a quad sets whatever lies under them, as far as this painter's textures tell.
    Area solid(const Quad& q) const;
    int textureCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf::draw
