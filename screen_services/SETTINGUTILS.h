#pragma once
// The saved sound-effects and music switches. Each key holds 1 for on and 0 for
// off; a key not yet written means on and is written as 1 when first read.
#include <string>

class SETTINGUTILS {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    static inline bool music;  // false until loaded
    static inline bool sound;
    static inline const std::string musicKEY = "mkey";
    static inline const std::string soundKEY = "skey";

    static void GetSaved_MusicStatus();
    static void GetSaved_SoundStatus();
    static void saveMusicKey();
    static void saveSoundKey();
};
