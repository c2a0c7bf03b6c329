/*
 * Turns a picture address into the name of a registered sprite, remembering each success by
 * address. A failure stores nothing and never calls done, so a later fetch of that address tries
 * again.
 */
#include "services/FriendPictures.h"

#include <cctype>
#include <map>

#include "platform/art.h"
#include "platform/log.h"
#include "platform/net.h"

namespace friendpictures {

namespace {
struct State {
    std::map<std::string, FriendPicture> byUrl;  // pictures already made
    int next = 0;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

// The numbering restarts too, so the next sprite is again named friend_picture_1.
void resetStatics() { state() = State{}; }

bool allowedUrl(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    // Read as unsigned, so bytes above 0x7F pass instead of counting as negative control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

pf::Routine fetch(std::string url, std::function<void(const FriendPicture&)> done) {
    // The address is never logged: it names the friend.
    if (!allowedUrl(url)) {
        pf::log::warning("Friend picture not loaded: not an https address");
        co_return;
    }
    if (auto it = state().byUrl.find(url); it != state().byUrl.end()) {
        if (done) done(it->second);
        co_return;
    }
    pf::net::Options options;
    options.maxBytes = pf::net::kMaxPictureBytes;
    auto response = co_await pf::net::get(url, options);
    if (!response.ok) {
        pf::log::warning("Friend picture not loaded: " + (response.status
                                                              ? "status " + std::to_string(response.status)
                                                              : std::string("no answer")));
        co_return;
    }
    std::string why;
    auto image = pf::net::decodeImage(response.body, &why);
    if (!image || image->empty()) {
        pf::log::warning("Friend picture not loaded: not a picture");
        co_return;
    }
    FriendPicture sprite = "friend_picture_" + std::to_string(++state().next);
    pf::art::registerImage(sprite, std::move(*image), {kPictureSize, kPictureSize});
    // Stored only after registering, so a name found in the cache always has its image registered
    // first.
    state().byUrl[url] = sprite;
    if (done) done(sprite);
}

}  // namespace friendpictures
