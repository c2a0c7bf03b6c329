/*
 * Turns the service's raw friend entries into records for the friends hub, and converts between
 * friend ids and picture paths. GetFriendList fills the lists in FBMainMenu and uses friendsIds as
 * the shared memory of what was already read. GetPictureURL and IdOfPicturePath are a pair: the
 * second undoes the escaping of the first and depends on its fixed "/picture?g" part, so they must
 * change together.
 */
#include "services/Util.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "services/FBMainMenu.h"

void Util::resetStatics() { friendsIds.clear(); }

const std::string* Util::PictureUrlOf(const RawEntry& entry) {
    // Each level is looked up only when the one above it exists, so a gap at any depth gives null.
    auto picture = entry.map("picture");
    auto data = picture ? picture->map("data") : nullptr;
    return data ? data->text("url") : nullptr;
}

// The ids are remembered across both kinds of list, so a friend first read as invitable is not
// added to the playing friends by a later call.
void Util::GetFriendList(const std::vector<RawEntry>& list, bool isInvitable) {
    int skipped = 0;
    for (const auto& entry : list) {
        auto id = entry.text("id");
        auto name = entry.text("first_name");
        auto url = PictureUrlOf(entry);
        // An entry without its id, name or picture address is not taken.
        if (!id || id->empty() || !name || !url) {
            ++skipped;
            continue;
        }
        // A repeated id is passed over silently and does not count towards the warning below.
        if (std::find(friendsIds.begin(), friendsIds.end(), *id) != friendsIds.end()) continue;
        friendsIds.push_back(*id);
        FriendsDetails d{*id, *name, *url};
        if (isInvitable) {
            FBMainMenu::InvitableFriends.push_back(std::move(d));
        } else {
            // The id is copied out before the record is moved from on the next line.
            FBMainMenu::AppFriendIds.push_back(d.ID);
            FBMainMenu::PlayingFriends.push_back(std::move(d));
        }
    }
    if (skipped > 0)
        pf::log::warning("Friend entries without id, name or picture skipped: " + std::to_string(skipped));
}

namespace {
std::string escapePathPart(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned, because a negative char would give a negative index into
    // hex. A slash becomes %2F, and each byte of a multi-byte character is escaped separately.
    for (unsigned char c : s) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string Util::GetPictureURL(const std::string& facebookID, std::optional<int> width,
                                std::optional<int> height, std::optional<std::string> type) {
    std::string query;
    if (width) query += "&width=" + std::to_string(*width);
    if (height) query += "&height=" + std::to_string(*height);
    if (type) query += "&type=" + escapePathPart(*type);
    query += "&redirect=false";
    // The bare "g" after the question mark lets every parameter start with an ampersand. The id
    // "a/b" with width 50 gives "/a%2Fb/picture?g&width=50&redirect=false".
    return "/" + escapePathPart(facebookID) + "/picture" + "?g" + query;
}

std::optional<std::string> Util::IdOfPicturePath(const std::string& path) {
    const std::string tail = "/picture?g";
    if (path.size() < 2 || path[0] != '/') return std::nullopt;
    auto end = path.find(tail, 1);
    // A tail found at position 1 means that the id between the slashes is empty.
    if (end == std::string::npos || end == 1) return std::nullopt;
    std::string id;
    for (size_t i = 1; i < end; ++i) {
        // Slashes inside an id are written as %2F, so a raw one means the path has more parts than
        // an id.
        if (path[i] == '/') return std::nullopt;
        if (path[i] == '%') {
            // Both hex digits must lie before the tail; otherwise the escape would read into
            // "/picture".
            if (i + 2 >= end) return std::nullopt;
            int hi = hexValue(path[i + 1]), lo = hexValue(path[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            id += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            id += path[i];
        }
    }
    return id;
}

void Util::Log(const std::string&) {}

void Util::LogError(const std::string& message) { pf::log::error(message); }

void Util::JavascriptLog(const std::string& message) { pf::device::javascriptLog(message); }

std::optional<std::map<std::string, std::string>> Util::RandomFriend(const std::vector<RawEntry>& list) {
    if (list.empty()) return std::nullopt;
    // The index relies on range leaving out its upper end.
    const auto& e = list[static_cast<size_t>(pf::rng::range(0, static_cast<int>(list.size())))];
    // Missing texts become empty strings, so the map has its three keys for any entry.
    auto text = [](const std::string* s) { return s ? *s : std::string(); };
    return std::map<std::string, std::string>{{"id", text(e.text("id"))},
                                              {"first_name", text(e.text("first_name"))},
                                              {"image_url", text(PictureUrlOf(e))}};
}

std::optional<std::string> Util::DeserializePictureURLObject(const RawEntry::Value* picture) {
    if (!picture) return std::nullopt;
    auto m = std::get_if<std::shared_ptr<const RawEntry>>(picture);
    // Refuses a value of another kind as well as an empty pointer of the right kind.
    if (!m || !*m) return std::nullopt;
    auto data = (*m)->map("data");
    auto url = data ? data->text("url") : nullptr;
    if (!url) return std::nullopt;
    return *url;
}

void Util::DrawActualSizeTexture(pf::Vec2, const FriendPicture&, float) {}

void Util::DrawSimpleText(pf::Vec2, const std::string&, const std::string&) {}

std::string Util::CutToCharacters(const std::string& text, int n) {
    if (n <= 0) return {};
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The cut falls where character n + 1 starts, so no character is split. "naïve" cut to
            // 3 stops at byte 4 and gives "naï", whose last letter takes two bytes.
            if (seen == n) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}
