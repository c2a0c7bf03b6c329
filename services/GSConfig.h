#pragma once
// The configuration of an outside game service (a leaderboard and achievements).
// The service is not connected; nothing reads these values.
#include <array>
#include <string>

struct GSConfig {
    static inline std::string LB_1 = "leaderboard_levels";
    static inline std::array<std::string, 20> Achievements{};
    static inline bool isSignG = false;
    static void authenticationSucceededEvent(const std::string&) { isSignG = true; }
    static void resetStatics() {
        LB_1 = "leaderboard_levels";
        Achievements = {};
        isSignG = false;
    }
};
