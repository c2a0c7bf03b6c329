#pragma once
// The configuration of an outside game service (a leaderboard and achievements).
// The service is not connected; nothing reads these values.
#include <array>
#include <string>
#include <string_view>

struct GSConfig {
    static constexpr std::string_view LB_1 = "leaderboard_levels";
    static constexpr std::array<std::string_view, 20> Achievements{};
    static inline bool isSignG;
    static void authenticationSucceededEvent(const std::string&) { isSignG = true; }
    static void resetStatics() { isSignG = false; }
};
