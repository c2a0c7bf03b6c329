#include "front_end/AfterAnimation.h"

#include "levels/BoardFrame.h"

void AfterAnimation::AnimDone() {
    if (PetAnimation::obj.alive()) PetAnimation::obj->HidePet();
    if (num == 1)
        num = 2;
    else if (num == 2)
        num = 1;
}

void AfterAnimation::resetStatics() { num = 1; }
