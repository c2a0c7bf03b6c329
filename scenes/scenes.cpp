#include "scenes/scenes.h"

#include "scenes/ingame_scene.h"

#include "platform/core.h"
#include "platform/log.h"

namespace scenes {

namespace {
// Until the game's own scenes exist: a small scene with a spinning marker.
class Spinner : public pf::Component {
public:
    void update() override {
        auto e = transform().localEulerRaw();
        e.z += 90.0f * pf::deltaTime();
        transform().setLocalEulerAngles(e);
    }
};
}  // namespace

void registerAll() {
    registerInGame();
    pf::registerScene("Demo", 0, [] {
        auto cam = pf::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        auto marker = pf::GameObject::create("Marker");
        marker->addComponent<Spinner>();
    });
}

std::string firstScene() { return "Demo"; }

bool writeScreenshot(const std::string& path) {
    pf::log::warning("screenshots are not available yet; " + path + " not written");
    return false;
}

}  // namespace scenes
