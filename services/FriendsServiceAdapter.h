#pragma once
// Puts the platform's friends service behind the hub: a signed-in user's
// friends, invitable friends and requests become the hub's raw lists and
// request records; the hub's hooks become service calls. Nobody signed in:
// nothing is delivered and the friends pop-up does not open.
#include <map>
#include <optional>
#include <string>

#include "platform/device.h"
#include "services/FBMainMenu.h"
#include "services/FriendRecords.h"

class FriendsServiceAdapter {
  public:
    // The hub's hooks, served by the platform's friends service.
    static FBMainMenu::Services hubServices();

    // Asks the service for friends, invitable friends and requests when a user
    // is signed in; the answers land in the hub as they arrive.
    static void refresh();
    static void loadPicture(const std::string& path, FBMainMenu::LoadPictureCallback done);

    // "askLife" -> "Life", "life" -> "GiftLife"; other kinds and entries
    // without ids are not taken.
    static std::optional<RequestData> requestData(const pf::device::FriendRequest& r);
    static RawEntry rawEntry(const pf::device::Friend& f);

    static void resetStatics();

  private:
    static inline std::map<std::string, std::string> pictureUrls_;  // friend id -> picture address
};
