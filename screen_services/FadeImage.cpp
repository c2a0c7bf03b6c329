/*
 * Keeps the cover object across scene loads, hidden from the moment it wakes, and lets static
 * callers toggle it when one exists.
 */
#include "screen_services/FadeImage.h"

pf::Current<FadeImage> FadeImage::Instance;

void FadeImage::awake() {
    pf::setCurrent(Instance, *this);
    pf::dontDestroyOnLoad(gameObject());
    SetFade(false);
}

void FadeImage::SetFade(bool isActicve) { gameObject().setActive(isActicve); }

bool FadeImage::SetFadeIfAny(bool isActive) {
    if (!Instance) return false;
    Instance->SetFade(isActive);
    return true;
}

void FadeImage::resetStatics() { Instance = {}; }
