// The clip library: every clip is synthesized from a named recipe the game
// registers, stereo at 44.1 kHz, on first request.
#include <map>
#include <mutex>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/synth.h"

namespace pf::audio {
namespace {

using synth::Buffer;

std::map<std::string, ClipRecipe, std::less<>>& recipes() {
    static std::map<std::string, ClipRecipe, std::less<>> r;
    return r;
}

Buffer blip() {
    Buffer b(0.12f);
    synth::tone(b, 0, 0.12f, 880, 660, 0.5f, synth::Wave::Soft, 0.003f, 0.04f);
    return b;
}

struct Cache {
    std::mutex m;
    std::map<std::string, std::vector<float>, std::less<>> samples;
    std::map<std::string, bool, std::less<>> warned;
};
Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

void addClipRecipe(const std::string& name, ClipRecipe make) {
    recipes()[name] = std::move(make);
    Cache& c = cache();
    std::lock_guard lock(c.m);
    c.samples.erase(name);
}

std::vector<std::string> clipNames() {
    std::vector<std::string> out;
    for (auto& [n, r] : recipes()) out.push_back(n);
    return out;
}

bool hasClip(std::string_view name) { return recipes().count(name) > 0; }

const std::vector<float>& clipSamples(std::string_view name) {
    Cache& c = cache();
    {
        std::lock_guard lock(c.m);
        if (auto it = c.samples.find(name); it != c.samples.end()) return it->second;
    }
    // Synthesis runs outside the lock so the device can make clips on several threads.
    auto r = recipes().find(name);
    bool known = r != recipes().end();
    Buffer b = known ? r->second() : blip();
    if (known && !b.wrap) synth::normalize(b, 0.7f);
    std::lock_guard lock(c.m);
    if (!known && !c.warned[std::string(name)]) {
        c.warned[std::string(name)] = true;
        log::warning("sound \"" + std::string(name) + "\" is not in the sound library; a blip plays instead");
    }
    return c.samples.emplace(std::string(name), std::move(b.samples)).first->second;
}

float clipLength(std::string_view name) {
    if (name.empty()) return 0;
    return static_cast<float>(clipSamples(name).size() / 2) / synth::kRate;
}

}  // namespace pf::audio
