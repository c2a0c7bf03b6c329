/*
 * Sends each log line to the installed sink or, when that is empty, to stderr with its level in
 * brackets. One mutex guards the sink and stays held while the sink runs, so sink calls from
 * different threads never overlap. A Capture swaps its own sink in and later puts the previous one
 * back, so nested Captures must end in reverse order.
 */
#include "platform/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace pf::log {
namespace {
Sink& currentSink() {
    static Sink sink;
    return sink;
}
// Lines may come from another thread (the ad network's callbacks): one writer at a time.
std::recursive_mutex& sinkMutex() {
    // Recursive, so a sink that logs again on the same thread does not deadlock inside write.
    static std::recursive_mutex m;
    return m;
}
std::atomic<bool> g_debug{false};
const char* levelName(Level l) {
    switch (l) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void write(Level level, std::string_view text) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    Sink& s = currentSink();
    if (s) {
        s(level, text);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

Sink setSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    Sink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

void setDebug(bool on) { g_debug = on; }
bool debugEnabled() { return g_debug; }

Capture::Capture() {
    previous_ = setSink([this](Level l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
}
Capture::~Capture() { setSink(std::move(previous_)); }

bool Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }
int Capture::count(std::string_view fragment) const {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace pf::log
