#include "screen_services/backGroundSet.h"

#include "platform/log.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "screen_services/UIResolutionSet.h"

void backGroundSet::start() {
    bgIndex = pf::rng::range(0, 5);
    if (bgIndex < static_cast<int>(bgList.size())) {
        if (auto sr = getComponent<pf::SpriteRenderer>()) sr->sprite = bgList[static_cast<size_t>(bgIndex)];
    } else {
        // A short list is a scene mistake; keep the current picture rather than read past the end.
        pf::log::warning("backGroundSet on \"" + gameObject().name() + "\": no backdrop " +
                         std::to_string(bgIndex) + " in a list of " + std::to_string(bgList.size()));
    }
    transform().setLocalScale({UIResolutionSet::newScaleValue(3.5f), 3.2f, 3.0f});
}
