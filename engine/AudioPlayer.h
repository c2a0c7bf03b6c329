#pragma once
// Board sound: one named effect entry per kind of board event, each silent for
// 0.1 s after it sounded, and the level music; plus the in-level pair of sound
// and music switches, which act on this player only and save nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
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

    pf::Ref<pf::AudioSource> player;        // every effect plays once on it
    pf::Ref<pf::AudioSource> bgmPlayer;     // the music
    pf::Ref<pf::AudioSource> lvlEndPlayer;  // only named in a debug line
    bool enableMusic = true;
    std::vector<std::string> bgm;
    bool enableSoundFX = true;
    customAudio gameOverSoundFx, gameCompleteSoundFx;
    std::string gameOverSound;
    customAudio switchSoundFx, switchDropSoundFx, DropSoundFx, matchSoundFx, specialMatchSoundFx,
        badMoveSoundFx, arrowSoundFx, bombSoundFx, matchFiveSoundFx, matchSixSoundFx, rockPanelHitFx,
        shadedPanelHitFx, icePanelHitFx, lockedPanelHitFx, convertingSpecialFx, treasureCollectedFx,
        treasureLostFx, comboLowFx, comboMidFx, comboHighFx;

    // Source set-up, then the level music.
    void awake() override;
    void onDestroy() override;

    // Plays the entry of that field name (unknown names do nothing).
    void play(std::string_view entry);
    customAudio* entry(std::string_view name);
    void toggleFX() { enableSoundFX = !enableSoundFX; }
    // Picks a track at random and plays it when music is wanted.
    void loadBGM();
    // Pauses the music when it plays, else plays it (and music is wanted again).
    void toggleBGM();
    // The cool-down of one entry.
    void coolDown(customAudio& e, float time);

    // Every entry, in declaration order.
    std::vector<customAudio*> entries();
    // The game's own clips for every entry and the level music.
    void useDefaultClips();

    PF_METHODS(AudioPlayer, pf::Component, PF_M(AudioPlayer, toggleBGM), PF_M(AudioPlayer, toggleFX))
};

enum class soundButtonType { FX_ON = 0, FX_OFF = 1, MUSIC_ON = 2, MUSIC_OFF = 3 };

// The in-level sound and music switches: four buttons, one of each pair shown.
class FXToggle : public pf::Component {
  public:
    pf::Ref<pf::GameObject> FxOn, FxOff, MusicOn, MusicOff;
    pf::Ref<AudioPlayer> ap;
    bool isScriptBroken = false;

    void awake() override { initMe(); }
    void onDestroy() override;
    void initMe();
    void setDefaultOptions();
    void slaveClick(soundButtonType t);
};

// One of the four switch buttons.
class FXTracker : public pf::Component {
  public:
    soundButtonType IamA = soundButtonType::FX_ON;
    pf::Ref<FXToggle> myMaster;
    bool isScriptBroken = false;

    void start() override;
    void onPointerClick() override;
    void onDestroy() override { myMaster.reset(); }
};
