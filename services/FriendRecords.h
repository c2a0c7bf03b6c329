#pragma once
// The plain records and small components that carry friend and request data
// between the friends service, the friends hub, the pop-up lists and the map.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core.h"
#include "platform/render.h"

// A picture is the name of the sprite it was registered under; empty is none.
using FriendPicture = std::string;

// A key-value map as the friends service delivers it: values are text, whole
// numbers or nested maps. A friend entry holds "id", "first_name" and
// "picture" -> "data" -> "url".
class RawEntry {
  public:
    using Value = std::variant<std::string, long long, std::shared_ptr<const RawEntry>>;
    RawEntry& set(std::string key, Value v);
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    const Value* value(std::string_view key) const;
    // The value under key when it is of that kind, else null.
    const std::string* text(std::string_view key) const;
    const long long* number(std::string_view key) const;
    const RawEntry* map(std::string_view key) const;

    // A friend entry in the service's shape.
    static RawEntry friendEntry(const std::string& id, const std::string& firstName,
                                const std::string& pictureUrl);

  private:
    std::map<std::string, Value, std::less<>> values_;
};

struct FriendsDetails {
    std::string ID;
    std::string FirstName;
    std::string ImageURL;
};

struct RequestData {
    std::string SenderName;
    std::string SenderID;
    // "Life": the friend asks the player for a life; other text containing
    // "Life": the friend gave one; anything else is not shown.
    std::string AskingFor;
    std::string RequestID;
    bool IsSelected = false;
};

struct AppFriends {
    int CurrentLevel = 0;
    std::string FBUserID;
    FriendPicture FBProfilePic;
};

struct Player {
    std::string FirstName, Name, FacebookId;
    FriendPicture ProfilePic;
    int Score = 0;
    std::map<std::string, std::string> Data;
    void setProfilePic(const FriendPicture& pic) { ProfilePic = pic; }
};

// A stored data object with no readers.
struct GameState2 {
    int Score = 0;
    int Lives = 0;
    pf::Ref<pf::GameObject> FatalEnemy;
};

// The request tile of the requests pop-up.
class Request : public pf::Component {
  public:
    pf::Ref<pf::TextLabel> NameText, InfoText;
    bool IsSelected = false;
    bool IsExistedToSent = false;  // tab 0 (a life to send) rather than tab 1 (a life to accept)
    std::string UserID;
    std::string RequestID;
    pf::Ref<pf::SpriteRenderer> ProfilePic;
};

class RequestListDat : public pf::Component {
  public:
    pf::Ref<pf::GameObject> SendLives;
};

class FBFriendLevelSelection : public pf::Component {
  public:
    pf::Ref<pf::SpriteRenderer> ProfilePic;
};
