// The looping music beds of the menus and of the level.
#include <cmath>
#include <map>
#include <string>

#include "content/sounds/sounds.h"
#include "platform/audio.h"
#include "platform/synth.h"

namespace content::sounds {
using namespace pf::synth;

namespace {

using Chords = std::vector<std::vector<int>>;

float bedSeconds(float bpm, const Chords& chords) {
    return 60.f / bpm * 4 * static_cast<float>(chords.size());
}

// A looping bed: soft pad chords, a plucked arpeggio, a light beat. The pad's upper
// voice is a detuned pair spread left and right, the plucks alternate sides with a
// faint glint two octaves up, and the bass and kick sit back, so the bed is wide and
// bright without changing a note.
void musicBed(Buffer& b, float bpm, const Chords& chords, int rootShift, std::uint32_t seed) {
    float beat = 60.f / bpm;
    float bar = beat * 4;
    for (size_t c = 0; c < chords.size(); ++c) {
        float t0 = bar * static_cast<float>(c);
        for (int n : chords[c]) {
            tone(b, t0, bar * 1.1f, note(n + rootShift - 12), note(n + rootShift - 12), 0.045f, Wave::Tri,
                 0.25f, bar * 1.2f);
            for (float side : {-1.f, 1.f}) {
                float f = note(n + rootShift) * (1 + 0.003f * side);
                tone(b, t0, bar * 1.1f, f, f, 0.045f, Wave::Soft, 0.3f, bar, 0.8f * side);
            }
        }
        tone(b, t0, beat * 1.8f, note(chords[c][0] + rootShift - 24), note(chords[c][0] + rootShift - 24),
             0.12f, Wave::Soft, 0.01f, beat);
        tone(b, t0 + beat * 2, beat * 1.8f, note(chords[c][0] + rootShift - 24),
             note(chords[c][0] + rootShift - 24), 0.09f, Wave::Soft, 0.01f, beat);
        static const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int i = 0; i < 8; ++i) {
            int n = chords[c][static_cast<size_t>(pattern[i]) % chords[c].size()] + rootShift + 12;
            float t = t0 + beat * 0.5f * static_cast<float>(i), pan = i % 2 ? 0.6f : -0.6f;
            pluck(b, t, n, 0.11f, 0.3f, pan);
            // The same note two octaves up, faint: a glint on top of each pluck.
            tone(b, t, 0.2f, note(n + 24), note(n + 24), 0.012f, Wave::Sine, 0.002f, 0.06f, -pan);
        }
        for (int i = 0; i < 4; ++i) {
            float t = t0 + beat * static_cast<float>(i);
            tone(b, t, 0.12f, 140, 50, i % 2 ? 0.06f : 0.15f, Wave::Sine, 0.002f, 0.05f);
            noise(b, t + beat * 0.5f, 0.05f, 0.03f, 6000, 9000, 0.001f, 0.015f,
                  seed + static_cast<unsigned>(i + 4 * c), true, i % 2 ? 0.3f : -0.3f);
        }
    }
}

// The chords played twice over.
Chords twice(Chords ch) {
    const auto once = ch;
    ch.insert(ch.end(), once.begin(), once.end());
    return ch;
}

}  // namespace

void registerMusic() {
    // The beds' levels: the menus' at about -18 LUFS, the level's a little under it,
    // so with the board's sounds over it a level plays as loud as the menus.
    // I - V - vi - IV, twice, in C at 100 beats a minute.
    static const Chords menu =
        twice({{C5, E5, G5}, {G5 - 12, B5 - 12, D5}, {A5 - 12, C5, E5}, {F5 - 12, A5 - 12, C5}});
    pf::audio::addClipRecipe(
        "music_menu", {bedSeconds(100, menu), [](Buffer& b) { musicBed(b, 100, menu, 0, 71); }, true, -5.5f});
    // vi - IV - I - V in D at 112.
    static const Chords level =
        twice({{A5 - 12, C5, E5}, {F5 - 12, A5 - 12, C5}, {C5, E5, G5}, {G5 - 12, B5 - 12, D5}});
    pf::audio::addClipRecipe("music_level", {bedSeconds(112, level),
                                             [](Buffer& b) { musicBed(b, 112, level, 2, 91); }, true, -7.5f});
}

}  // namespace content::sounds
