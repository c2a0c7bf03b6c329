#pragma once
// The one reset of the game's run-wide state: every class's statics back to their
// defaults. Start-up calls it once; tests call it before each test.
namespace app {
void resetStatics();
}  // namespace app
