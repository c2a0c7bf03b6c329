#pragma once
// The outside services' objects that scenes hold: the kept advertisement facade
// with its network adapter, the local user id and the location fix; the kept
// native host bridge; and the friends' score strip with its loader.
namespace scenes {

// The kept service objects. A scene loaded again makes copies that remove
// themselves, so every scene that may come first can hold them.
void addStartupServices();

// The friends' score strip ("LevelSlider"), its camera (of the scene's view
// height: halfHeight world units above and below the centre) and its loader.
void addScoreStrip(float halfHeight = 5);

}  // namespace scenes
