/*
 * A routine sleeps 0.3 s, then loads whatever NextScene holds by then.
 */
#include "front_end/Wait.h"

void Wait::start() { startRoutine(waitAndLoad()); }

pf::Routine Wait::waitAndLoad() {
    co_await pf::seconds(0.3);
    pf::loadScene(NextScene);
}
