#pragma once
// Small building blocks shared by the scene builders: the camera, a sprite
// object and a text object at a world position.
#include <string>

#include "platform/core.h"
#include "platform/render.h"

namespace scenes::parts {

// The main camera, looking down the z axis, `halfHeight` world units above and below.
pf::Ref<pf::Camera> camera(float halfHeight);
pf::Ref<pf::GameObject> sprite(const std::string& name, const std::string& sprite, pf::Vec3 at,
                               float scale = 1, pf::GameObject* parent = nullptr);
pf::Ref<pf::TextLabel> label(const std::string& name, const std::string& text, pf::Vec3 at, int fontSize,
                             float characterSize, pf::GameObject* parent = nullptr);
// A sprite that takes pointer presses.
pf::Ref<pf::GameObject> button(const std::string& name, const std::string& sprite, pf::Vec3 at,
                               float scale = 1, pf::GameObject* parent = nullptr);

}  // namespace scenes::parts

namespace scenes::parts {

// The game's title: the letters "titleC", "titleO1", "titleL", "titleO2",
// "titleR" in a row at height y, the word "titleZwirl" under them and the line
// "titleVorta" under that, all at the given scale.
void title(float y, float scale, float z = -1);

}  // namespace scenes::parts
