// The presentation showcase in a window; kept apart from the game.
#include "content/content.h"
#include "examples/demo/demo_scene.h"
#include "platform/backend/sdl/window.h"
#include "platform/core.h"
#include "platform/rng.h"

int main() {
    pf::rng::seed(1);
    content::registerAll();
    pf::sdl::Window window;
    if (!window.ok()) return 1;
    examples::registerDemoScene();
    if (!pf::loadSceneNow("Demo")) return 1;
    const int rc = window.run();
    pf::resetWorld();
    return rc;
}
