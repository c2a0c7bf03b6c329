// Sound effects: taps, swaps, matches, specials, blockers, rewards and the end of a level.
#include <cmath>
#include <map>
#include <string>

#include "content/sounds/sounds.h"
#include "platform/audio.h"
#include "platform/synth.h"

namespace content::sounds {
using namespace pf::synth;

// Gathers the recipes in a local map, each a length in seconds and a function that writes into the
// buffer; the loop at the end gives each its peak level and hands it over. A new effect needs an
// entry under the same name in both m and peakDb. No recipe captures by reference, so none depends
// on this function's stack once it returns.
void registerEffects() {
    std::map<std::string, pf::audio::ClipRecipe> m;
    m["click"] = {0.06f, [](Buffer& b) {
                      tone(b, 0, 0.06f, 1400, 900, 0.6f, Wave::Sine, 0.001f, 0.015f);
                      noise(b, 0, 0.01f, 0.2f, 4000, 4000, 0.0005f, 0.003f);
                  }};
    m["pop"] = {0.14f, [](Buffer& b) {
                    tone(b, 0, 0.12f, 500, 1500, 0.7f, Wave::Sine, 0.002f, 0.04f);
                    // The fainter layer starts 20 ms late and an octave above the first, at 1000
                    // against 500; both end at 0.12 s, inside the 0.14 s clip.
                    tone(b, 0.02f, 0.1f, 1000, 2200, 0.2f, Wave::Sine, 0.002f, 0.03f);
                }};
    m["swap"] = {0.22f, [](Buffer& b) {
                     noise(b, 0, 0.2f, 0.3f, 600, 3000, 0.05f, 0.1f);
                     tone(b, 0, 0.2f, 380, 720, 0.35f, Wave::Tri, 0.02f, 0.1f);
                 }};
    m["swap_back"] = {0.3f, [](Buffer& b) {
                          tone(b, 0, 0.13f, 600, 420, 0.4f, Wave::Tri, 0.01f, 0.06f);
                          // Starts at 0.13 s, just as the first fall ends, and drops further, to
                          // 380 rather than 420, so the clip is heard as two downward steps.
                          tone(b, 0.13f, 0.15f, 600, 380, 0.4f, Wave::Tri, 0.01f, 0.07f);
                      }};
    m["land"] = {0.1f, [](Buffer& b) { tone(b, 0, 0.1f, 220, 90, 0.6f, Wave::Sine, 0.001f, 0.03f); }};
    // A rising C major arpeggio shared by the matches, wave, combo, prize and treasure. It is
    // static so that lambdas with an empty capture list can read it; its length bounds their
    // loops, which must not index past 4.
    static const int scale[5] = {C5, E5, G5, C6, E6};
    // Names run from 1 while the index runs from 0, so match_1 plays C5 and match_5 plays E6. The
    // index is captured by value because the loop variable is gone by the time a recipe could run
    // later.
    for (int i = 0; i < 5; ++i)
        m["match_" + std::to_string(i + 1)] = {0.5f, [i](Buffer& b) {
                                                   pluck(b, 0, scale[i], 0.5f, 0.45f);
                                                   // Twelve semitones above the pluck, a quieter bell
                                                   // doubles it an octave up; starting at 0.03 s and
                                                   // lasting 0.4 s, it ends before the clip's 0.5 s.
                                                   bell(b, 0.03f, scale[i] + 12, 0.15f, 0.4f);
                                               }};
    m["line"] = {0.45f, [](Buffer& b) {
                     noise(b, 0, 0.4f, 0.4f, 800, 8000, 0.01f, 0.15f);
                     tone(b, 0, 0.4f, 300, 1800, 0.35f, Wave::Soft, 0.005f, 0.15f);
                 }};
    m["bomb"] = {0.8f, [](Buffer& b) {
                     // The tone slides from 130 down to 38 as the noise below falls from 2500 to
                     // 200, so both layers sink together.
                     tone(b, 0, 0.7f, 130, 38, 0.8f, Wave::Sine, 0.002f, 0.25f);
                     noise(b, 0, 0.75f, 0.6f, 2500, 200, 0.002f, 0.2f, 11);
                 }};
    m["colorbomb"] = {0.9f, [](Buffer& b) {
                          // Ten bells 50 ms apart climb in whole tones: the last, i = 9, starts at
                          // 0.45 s on C6 + 18, an octave and a half above the first.
                          for (int i = 0; i < 10; ++i)
                              bell(b, 0.05f * static_cast<float>(i), C6 + 2 * i, 0.2f, 0.35f);
                          noise(b, 0, 0.8f, 0.12f, 5000, 12000, 0.05f, 0.3f, 5, true);
                      }};
    m["wave"] = {0.8f, [](Buffer& b) {
                     noise(b, 0, 0.7f, 0.35f, 400, 4000, 0.15f, 0.3f, 9);
                     // The five notes enter 0.1 s apart, the last at 0.4 s, while the noise
                     // underneath is still sounding until 0.7 s.
                     for (int i = 0; i < 5; ++i)
                         pluck(b, 0.1f * static_cast<float>(i), scale[i] + 12, 0.18f, 0.3f);
                 }};
    m["sparkle"] = {0.6f, [](Buffer& b) {
                        // The dice start from the same fixed value inside the recipe, so every
                        // rendering gives the same run of notes.
                        Dice dice{3};
                        // Taking the absolute value keeps each note at C7 or above, and the cast
                        // drops the fraction to leave whole semitones: a draw of -0.55 gives 6.6,
                        // so C7 + 6.
                        for (int i = 0; i < 8; ++i)
                            bell(b, 0.06f * static_cast<float>(i),
                                 C7 + static_cast<int>(std::fabs(dice.next()) * 12), 0.14f, 0.25f);
                    }};
    m["combo"] = {0.7f, [](Buffer& b) {
                      // Uses only the first four scale notes, an octave up: C6, E6, G6 and C7,
                      // entering at 0, 0.06, 0.12 and 0.18 s.
                      for (int i = 0; i < 4; ++i)
                          pluck(b, 0.06f * static_cast<float>(i), scale[i] + 12, 0.35f, 0.5f);
                  }};
    // Each star starts one chord note higher than the one before, so the three played in order
    // spell C6, E6, G6. Each is doubled by a softer bell an octave above, 80 ms later.
    for (int i = 0; i < 3; ++i)
        m["star_" + std::to_string(i + 1)] = {0.9f, [i](Buffer& b) {
                                                  static const int n[3] = {C6, E6, G6};
                                                  bell(b, 0, n[i], 0.5f, 0.8f);
                                                  bell(b, 0.08f, n[i] + 12, 0.2f, 0.6f);
                                              }};
    m["score"] = {0.04f, [](Buffer& b) { tone(b, 0, 0.04f, 2200, 2200, 0.35f, Wave::Sine, 0.001f, 0.01f); }};
    m["coin"] = {0.45f, [](Buffer& b) {
                     tone(b, 0, 0.08f, note(B5), note(B5), 0.35f, Wave::Soft, 0.002f, 0.05f);
                     // The higher note enters 10 ms before the first one ends, leaving no gap
                     // between them, and lasts exactly to the clip's end: 0.07 + 0.38 = 0.45 s.
                     tone(b, 0.07f, 0.38f, note(E6), note(E6), 0.4f, Wave::Soft, 0.002f, 0.12f);
                 }};
    m["life"] = {0.5f, [](Buffer& b) {
                     pluck(b, 0, E5, 0.4f);
                     pluck(b, 0.12f, A5, 0.45f, 0.38f);
                 }};
    m["unlock"] = {0.8f, [](Buffer& b) {
                       pluck(b, 0, C5, 0.35f);
                       pluck(b, 0.1f, G5, 0.35f);
                       bell(b, 0.2f, C6, 0.4f, 0.55f);
                   }};
    m["prize"] = {1.1f, [](Buffer& b) {
                      // The plucks spell C6, E6, G6 at 0, 0.1 and 0.2 s; the chord that follows
                      // holds those same three notes from 0.3 s to the end at 1.1 s.
                      for (int i = 0; i < 3; ++i)
                          pluck(b, 0.1f * static_cast<float>(i), scale[i] + 12, 0.35f);
                      for (int n : {C6, E6, G6})
                          tone(b, 0.3f, 0.8f, note(n), note(n), 0.18f, Wave::Soft, 0.01f, 0.35f);
                  }};
    m["wheel_tick"] = {0.03f,
                       [](Buffer& b) { tone(b, 0, 0.03f, 2600, 1800, 0.4f, Wave::Sine, 0.0005f, 0.008f); }};
    m["booster"] = {0.6f, [](Buffer& b) {
                        noise(b, 0, 0.3f, 0.3f, 500, 5000, 0.05f, 0.1f);
                        // Every voice of the chord slides up by 12 semitones, so the whole chord
                        // rises an octave with its shape unchanged.
                        for (int n : {C5, E5, G5})
                            tone(b, 0.15f, 0.45f, note(n), note(n + 12), 0.15f, Wave::Soft, 0.01f, 0.2f);
                    }};
    m["hint"] = {0.5f, [](Buffer& b) { bell(b, 0, G5, 0.35f, 0.45f); }};
    m["frost"] = {0.35f, [](Buffer& b) {
                      noise(b, 0, 0.3f, 0.5f, 3000, 9000, 0.001f, 0.06f, 21, true);
                      bell(b, 0.01f, C7, 0.2f, 0.3f);
                  }};
    m["rock"] = {0.35f, [](Buffer& b) {
                     tone(b, 0, 0.2f, 160, 70, 0.6f, Wave::Sine, 0.001f, 0.05f);
                     noise(b, 0, 0.3f, 0.5f, 1800, 500, 0.001f, 0.07f, 31);
                 }};
    m["glass"] = {0.5f, [](Buffer& b) {
                      bell(b, 0, C7 + 2, 0.35f, 0.45f);
                      noise(b, 0, 0.2f, 0.3f, 6000, 10000, 0.001f, 0.04f, 41, true);
                  }};
    m["lock"] = {0.4f, [](Buffer& b) {
                     // The three frequencies are not whole multiples of one another (1130 / 620 is
                     // about 1.82), which gives a metallic clank rather than a clear pitch. Each
                     // sags by 2%, the lowest from 620 to about 608.
                     for (float f : {620.f, 1130.f, 1790.f})
                         tone(b, 0, 0.35f, f, f * 0.98f, 0.2f, Wave::Sine, 0.001f, 0.08f);
                     noise(b, 0, 0.05f, 0.3f, 3000, 3000, 0.001f, 0.01f);
                 }};
    m["bear"] = {0.5f,
                 [](Buffer& b) { tone(b, 0, 0.45f, 300, 700, 0.5f, Wave::Tri, 0.01f, 0.2f, 0, 0.04f); }};
    m["treasure"] = {1.0f, [](Buffer& b) {
                         for (int i = 0; i < 5; ++i)
                             pluck(b, 0.07f * static_cast<float>(i), scale[i] + 12, 0.3f);
                         // The shimmer comes in at 0.3 s, just after the fifth pluck starts at
                         // 0.28 s, and trails off by 0.9 s.
                         noise(b, 0.3f, 0.6f, 0.1f, 6000, 12000, 0.05f, 0.25f, 51, true);
                     }};
    m["whoosh"] = {0.35f, [](Buffer& b) { noise(b, 0, 0.33f, 0.5f, 300, 3500, 0.08f, 0.12f, 61); }};
    m["tick"] = {0.05f, [](Buffer& b) { tone(b, 0, 0.05f, 1500, 1400, 0.5f, Wave::Tri, 0.0005f, 0.012f); }};
    m["error"] = {0.4f, [](Buffer& b) {
                      tone(b, 0, 0.15f, 180, 170, 0.35f, Wave::Soft, 0.005f, 0.1f);
                      // The second buzz starts 50 ms after the first ends and sits lower, so the
                      // two stay distinct.
                      tone(b, 0.2f, 0.15f, 160, 150, 0.35f, Wave::Soft, 0.005f, 0.1f);
                  }};
    m["win"] = {2.0f, [](Buffer& b) {
                    int seq[4] = {C5, E5, G5, C6};
                    for (int i = 0; i < 4; ++i) pluck(b, 0.14f * static_cast<float>(i), seq[i], 0.4f, 0.4f);
                    // The four notes just plucked, the last at 0.42 s, return together as a held
                    // chord from 0.6 to 1.9 s, within the 2 s clip.
                    for (int n : {C5, E5, G5, C6})
                        tone(b, 0.6f, 1.3f, note(n), note(n), 0.14f, Wave::Soft, 0.02f, 0.6f);
                    bell(b, 0.6f, C7, 0.2f, 1.0f);
                }};
    m["lose"] = {1.6f, [](Buffer& b) {
                     // Four notes falling by semitones from an octave below G5: G, F sharp, F and
                     // E.
                     int seq[4] = {G5 - 12, G5 - 13, G5 - 14, G5 - 15};
                     // The first three notes each last 0.3 s, so one starts as the last ends. The
                     // final note, i = 3, is held three times as long, decays more slowly and
                     // alone gets a nonzero last argument.
                     for (int i = 0; i < 4; ++i)
                         tone(b, 0.3f * static_cast<float>(i), i == 3 ? 0.9f : 0.3f, note(seq[i]),
                              note(seq[i]), 0.4f, Wave::Tri, 0.01f, i == 3 ? 0.5f : 0.2f, 0,
                              i == 3 ? 0.01f : 0);
                 }};
    // Each sound's level: its loudest sample, dB under full scale, chosen so that its
    // loudest 400 ms (K-weighted, as a loudness meter reads it) sits where its kind
    // belongs under the music (about -18 LUFS): ticks near -30 LUFS, taps and landings
    // -28 to -25, blockers -24, matches -22, lines and waves -20, the colour bomb -18
    // and the bomb -17, the loudest thing on the board; rewards -24 to -20 and the end
    // jingles -18. A short or dull sound needs a higher peak than a long bright one to
    // sound as loud, so the peaks alone do not rank them.
    static const std::map<std::string, float> peakDb = {
        // Ticks, taps and landings: heard many times a second at worst.
        {"tick", -12.0f},
        {"score", -13.9f},
        {"wheel_tick", -13.2f},
        {"click", -9.6f},
        {"land", -12.9f},
        {"pop", -12.0f},
        {"hint", -14.8f},
        // Moves and blockers.
        {"swap", -14.4f},
        {"swap_back", -15.2f},
        {"rock", -9.1f},
        {"lock", -10.1f},
        {"frost", -11.3f},
        {"glass", -13.6f},
        {"bear", -15.7f},
        {"whoosh", -13.4f},
        // Matches.
        {"match_1", -12.8f},
        {"match_2", -12.9f},
        {"match_3", -13.8f},
        {"match_4", -14.3f},
        {"match_5", -14.0f},
        // Specials.
        {"line", -10.2f},
        {"wave", -14.2f},
        {"colorbomb", -12.3f},
        {"bomb", -7.3f},
        // Rewards and the end of a level.
        {"combo", -14.2f},
        {"sparkle", -17.0f},
        {"star_1", -14.0f},
        {"star_2", -14.5f},
        {"star_3", -14.2f},
        {"coin", -16.6f},
        {"life", -13.5f},
        {"unlock", -14.6f},
        {"booster", -12.4f},
        {"prize", -18.3f},
        {"treasure", -16.4f},
        {"error", -17.7f},
        {"win", -11.2f},
        {"lose", -13.6f}};
    // The recipes above leave their peak unset, so it is filled in here before they are handed
    // over. As decibels, -12 is about a quarter of full scale and the bomb's -7.3 about 0.43.
    for (auto& [name, make] : m) {
        // A recipe with no level makes at() throw std::out_of_range instead of registering at some
        // default; a level with no recipe is simply never looked up.
        make.peakDb = peakDb.at(name);
        // Moving leaves an emptied recipe in m, which is fine because the map is not read again.
        // The key is const, so the name is passed as it is.
        pf::audio::addClipRecipe(name, std::move(make));
    }
}

}  // namespace content::sounds
