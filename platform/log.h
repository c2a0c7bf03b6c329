#pragma once
// Three-level logging with a swappable sink (tests capture lines).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void write(Level level, std::string_view text);
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

// Replaces the sink; an empty sink restores the default (stderr). Returns the previous one.
Sink setSink(Sink sink);
// Debug lines (unknown method names and similar) are off unless enabled.
void setDebug(bool on);
bool debugEnabled();
inline void debug(std::string_view text) {
    if (debugEnabled()) write(Level::Info, text);
}

// Collects every line while alive; restores the previous sink on destruction.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    struct Line {
        Level level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Sink previous_;
};

}  // namespace pf::log
