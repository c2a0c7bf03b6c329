#pragma once
#include <vector>
// Small building blocks shared by the scene builders: the camera, a sprite
// object and a text object at a world position.
#include <string>

#include "platform/core.h"
#include "platform/render.h"

class RPlayer;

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

// The game's title under one holder "TITLE" at (0, y, z) and the given scale:
// the letters "titleC", "titleO1", "titleL", "titleO2", "titleR" in a row at the
// holder's height, the word "titleZwirl" 1.08 under them and the line
// "titleVorta" under that (in the holder's units). Returns the holder.
pf::Ref<pf::GameObject> title(float y, float scale, float z = -1);

}  // namespace scenes::parts

namespace scenes::parts {

// The clips of a scene's menu sound player, by source.
struct SoundPlayerClips {
    std::vector<std::string> sound, source3, source4, source5;
};
// A menu sound player with its five sources and the menu music, under objectName.
pf::Ref<RPlayer> soundPlayer(const std::string& objectName, const SoundPlayerClips& clips);
// The screens' sound player "SoundPlayer": clicks, a jingle and the menu music;
// the mascot's two sounds on channel 4.
void soundPlayer();
// A decoration holder laid out at the resting scale its motion expects, with
// the sprite drawn `size` times its own size under it.
pf::Ref<pf::GameObject> decoration(const std::string& name, const std::string& sprite, pf::Vec3 at,
                                   float restingScale, float size);

}  // namespace scenes::parts
