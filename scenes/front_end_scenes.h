#pragma once
// The start-up and title scenes.
namespace scenes {
// "Splash" (build position 0, holds the kept objects) and "Logo" (position 1).
void registerStartUp();
// "showLoadingScene": the animated title between two scenes.
void registerLoadingInterstitial();
// "mainMenu": the title, with its decorations and the mascot.
void registerTitle();
// "Menu", the older title, and its progress-bar scene "Loading".
void registerOlderTitle();
}  // namespace scenes
