#pragma once
// The start-up and title scenes.
namespace scenes {
// "showLoadingScene": the animated title between two scenes.
void registerLoadingInterstitial();
}  // namespace scenes
