#pragma once
// Friends' pictures: fetched over https only, decoded and registered as
// sprites. A failed or undecodable picture changes nothing (the placeholder
// stays) and writes one log line without the address.
#include <functional>
#include <string>

#include "platform/core.h"
#include "services/FriendRecords.h"

namespace friendpictures {

// World size of a friend's picture at scale 1.
constexpr float kPictureSize = 0.7f;

// True for an https address without spaces or control characters.
bool allowedUrl(const std::string& url);

// Fetches the picture; done gets the sprite only when one was made.
pf::Routine fetch(std::string url, std::function<void(const FriendPicture&)> done);

// Forgets the pictures fetched so far (tests).
void resetStatics();

}  // namespace friendpictures
