#pragma once
// The signed-in user's name and picture and the last friend picture the
// friends service handed over.
#include <string>

#include "services/FriendRecords.h"

struct PlayerState {
    static inline std::string userName;
    static inline FriendPicture userPicture;
    static inline FriendPicture friendPicture;
    static void resetStatics() {
        userName.clear();
        userPicture.clear();
        friendPicture.clear();
    }
};
