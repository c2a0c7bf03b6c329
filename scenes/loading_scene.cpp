/*
 * Registers a scene whose builder lays out the camera, background, title and booster picture, then
 * hands the text label to a loadingScript component, so the script holds its label before the
 * builder ends.
 */
#include "front_end/loadingScript.h"
#include "platform/core.h"
#include "scenes/front_end_scenes.h"
#include "scenes/scene_parts.h"

namespace scenes {

void registerLoadingInterstitial() {
    pf::registerScene("showLoadingScene", 2, [] {
        parts::camera(9);
        parts::sprite("LoadingBackground", "bg_loading", {0, 0, 5});
        parts::title(4.4f, 1.45f);
        parts::sprite("boosterImg", "colorbomb", {0, -1.6f, -1}, 2.2f);
        auto dots = parts::label("ColoringText", "Coloring", {0, -5.4f, -1}, 40, 0.16f);
        auto holder = pf::GameObject::create("LoadingScript");
        holder->addComponent<loadingScript>()->colorigTxt = dots;
    });
}

}  // namespace scenes
