#pragma once
// The scene the loading interstitial opens next. A caller writes it and then
// loads "showLoadingScene"; it lives for the whole run and is never cleared.
#include <string>

class loadState {
  public:
    static inline std::string loadSceneValue;  // "mainMenu" before any write
    static void resetStatics() { loadSceneValue = "mainMenu"; }
};
