#pragma once
// The scene the loading interstitial opens next. A caller writes it and then
// loads "showLoadingScene"; it lives for the whole run and is never cleared.
#include <string>

class loadState {
  public:
    static inline std::string loadSceneValue = "mainMenu";
    static void resetStatics() { loadSceneValue = "mainMenu"; }
};
