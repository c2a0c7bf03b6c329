#pragma once
// Board sound: one named effect entry per kind of board event, each silent for
// 0.1 s after it sounded.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core.h"

class AudioPlayer;

// One effect entry: its clip and its cool-down flag.
struct customAudio {
    std::string name;       // the entry's field name, for the board event record
    std::string audioClip;  // empty: the entry is silent
    bool canPlay = true;
    void play();
};

class AudioPlayer : public pf::Component {
public:
    AudioPlayer();

    bool enableMusic = true;
    std::vector<std::string> bgm;
    bool enableSoundFX = true;
    customAudio gameOverSoundFx, gameCompleteSoundFx;
    std::string gameOverSound;
    customAudio switchSoundFx, switchDropSoundFx, DropSoundFx, matchSoundFx, specialMatchSoundFx, badMoveSoundFx,
        arrowSoundFx, bombSoundFx, matchFiveSoundFx, matchSixSoundFx, rockPanelHitFx, shadedPanelHitFx,
        icePanelHitFx, lockedPanelHitFx, convertingSpecialFx, treasureCollectedFx, treasureLostFx, comboLowFx,
        comboMidFx, comboHighFx;

    // Plays the entry of that field name (unknown names do nothing).
    void play(std::string_view entry);
    customAudio* entry(std::string_view name);
    void toggleFX() { enableSoundFX = !enableSoundFX; }
    // The cool-down of one entry.
    void coolDown(customAudio& e, float time);

    // Every entry, in declaration order.
    std::vector<customAudio*> entries();
};
