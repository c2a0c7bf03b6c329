#include "front_end/AfterAnimation.h"

void AfterAnimation::AnimDone() {
    // Without a pet controller there is no turn to hand over.
    if (!services.hidePets || !services.hidePets()) return;
    if (num == 1)
        num = 2;
    else if (num == 2)
        num = 1;
}

void AfterAnimation::resetStatics() {
    num = 1;
    services = {};
}
