#pragma once
// The installation's local user id, and the entry points through which the game
// reports progress to an online game server. No server is connected: the entry
// points only write log lines.
#include <string>

#include "platform/core.h"

class InitializeParseUser : public pf::Component {
  public:
    static inline pf::Current<InitializeParseUser> mee;
    static void resetStatics();
    static constexpr const char* kUserIdKey = "userID";
    static constexpr size_t kUserIdLength = 15;

    std::string userId;

    void awake() override;

    void saveUserDataToParse(const std::string& key, const std::string& value);
    void saveUserDataToParse(const std::string& key, int value) {
        saveUserDataToParse(key, std::to_string(value));
    }
    void saveReferrer(const std::string& referrer);
    // Run on the caller's own object: waits, then notes the link.
    static pf::Routine LinkFacebookUser(float seconds);
};
