// The clip library: every clip is synthesized from a named recipe the game
// registers, stereo at 44.1 kHz, on first request.
#include <cmath>
#include <map>
#include <mutex>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/synth.h"

namespace pf::audio {
namespace {

using synth::Buffer;

// Built on first use, so a recipe may be added during static initialization elsewhere. The map has
// no lock of its own, so adding a recipe must not overlap a lookup on another thread.
std::map<std::string, ClipRecipe, std::less<>>& recipes() {
    static std::map<std::string, ClipRecipe, std::less<>> r;
    return r;
}

constexpr float kBlipSeconds = 0.12f;
Buffer blip() {
    Buffer b(kBlipSeconds);
    synth::tone(b, 0, kBlipSeconds, 880, 660, 0.5f, synth::Wave::Soft, 0.003f, 0.04f);
    return b;
}

// The mutex guards both maps. Map nodes stay put on insertion, so a reference from clipSamples
// survives other clips being added.
struct Cache {
    std::mutex m;
    std::map<std::string, std::vector<float>, std::less<>> samples;
    std::map<std::string, bool, std::less<>> warned;
};
Cache& cache() {
    static Cache c;
    return c;
}

Buffer make(const ClipRecipe& recipe) {
    Buffer b(recipe.seconds);
    b.wrap = recipe.loop;
    if (recipe.fill) recipe.fill(b);
    // Decibels become a linear peak: -6 gives 10^(-0.3), about 0.5 of full scale. NaN skips the
    // scaling.
    if (!std::isnan(recipe.peakDb)) synth::normalize(b, std::pow(10.f, recipe.peakDb / 20));
    return b;
}

}  // namespace

std::vector<float> makeClipSamples(std::string_view name) {
    auto r = recipes().find(name);
    return r == recipes().end() ? blip().samples : make(r->second).samples;
}

void addClipRecipe(const std::string& name, ClipRecipe make) {
    recipes()[name] = std::move(make);
    Cache& c = cache();
    std::lock_guard lock(c.m);
    // The next request then synthesizes from the new recipe. References already handed out for
    // this name end here.
    c.samples.erase(name);
}

std::vector<std::string> clipNames() {
    std::vector<std::string> out;
    for (auto& [n, r] : recipes()) out.push_back(n);
    return out;
}

bool hasClip(std::string_view name) { return recipes().count(name) > 0; }

bool clipLoops(std::string_view name) {
    auto r = recipes().find(name);
    return r != recipes().end() && r->second.loop;
}

const std::vector<float>& clipSamples(std::string_view name) {
    Cache& c = cache();
    {
        std::lock_guard lock(c.m);
        if (auto it = c.samples.find(name); it != c.samples.end()) return it->second;
    }
    // Synthesis runs outside the lock so the device can make clips on another thread.
    auto r = recipes().find(name);
    bool known = r != recipes().end();
    Buffer b = known ? make(r->second) : blip();
    std::lock_guard lock(c.m);
    if (!known && !c.warned[std::string(name)]) {
        c.warned[std::string(name)] = true;
        log::warning("sound \"" + std::string(name) + "\" is not in the sound library; a blip plays instead");
    }
    // If another thread stored the same clip meanwhile, emplace keeps that entry and drops this
    // one, so both callers share one vector and earlier references stay valid.
    return c.samples.emplace(std::string(name), std::move(b.samples)).first->second;
}

float clipLength(std::string_view name) {
    if (name.empty()) return 0;
    auto r = recipes().find(name);
    if (r == recipes().end()) {
        // The blip is cached under the unknown name too, so later calls find it without
        // synthesizing again.
        clipSamples(name);  // logs the unknown name once
        return Buffer::framesFor(kBlipSeconds) / synth::kRate;
    }
    return Buffer::framesFor(r->second.seconds) / synth::kRate;
}

}  // namespace pf::audio
