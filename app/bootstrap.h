#pragma once
// The one start-up of the game, shared by the window game and the headless runner,
// and the one place where subsystems are connected to each other.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct StartOptions {
    std::uint64_t seed = 1;
    std::string prefsPath = ":memory:";
    // Values written to the store before anything reads it ("KEY", "VALUE"): an integer
    // when the whole value is one, else text.
    std::vector<std::pair<std::string, std::string>> prefsSet;
    int level = 0;           // > 0: the level scene opens this level
    std::string levelsFile;  // another level file on disk, read like a download
};

// Statics to defaults, the game's sprites and sounds, the random source, the store,
// first-run keys, hooks and the scene list. False when a chosen level cannot be opened.
bool start(const StartOptions& options);
// Every hook between subsystems (idempotent).
void wireHooks();
// Takes the world apart and closes the store.
void stop();

// "KEY=VALUE" into a pair; false when there is no '=' or no key.
bool parsePrefSetting(const std::string& text, std::pair<std::string, std::string>& out);

}  // namespace app
