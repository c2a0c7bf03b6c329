#pragma once
// Static helpers of the friends features: reading the service's friend entries
// into records, picture paths of the service, name cuts and the trace sink.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "services/FriendRecords.h"

class Util {
  public:
    // Every friend id read during the run; never emptied, so a friend is read once.
    static inline std::vector<std::string> friendsIds;
    static void resetStatics();

    // Appends the entries not read before to the hub's invitable or playing friends.
    static void GetFriendList(const std::vector<RawEntry>& friends, bool isInvitable);
    // "/<id>/picture?g&width=..&height=..&type=..&redirect=false"; the id is escaped.
    static std::string GetPictureURL(const std::string& facebookID, std::optional<int> width = std::nullopt,
                                     std::optional<int> height = std::nullopt,
                                     std::optional<std::string> type = std::nullopt);
    // The id a picture path was made for (unescaped); none when it is not such a path.
    static std::optional<std::string> IdOfPicturePath(const std::string& path);
    static void Log(const std::string& message);
    static void LogError(const std::string& message);
    static void JavascriptLog(const std::string& message);
    static std::optional<std::map<std::string, std::string>> RandomFriend(
        const std::vector<RawEntry>& friends);
    static std::optional<std::string> DeserializePictureURLObject(const RawEntry::Value* picture);
    // Immediate-mode drawing has no counterpart here; nothing calls these.
    static void DrawActualSizeTexture(pf::Vec2 pos, const FriendPicture& picture, float scale);
    static void DrawSimpleText(pf::Vec2 pos, const std::string& style, const std::string& text);

    // The first n characters (code points) of UTF-8 text; whole when it is not longer.
    static std::string CutToCharacters(const std::string& text, int n);
    // The text under "url" of "data" of the entry's "picture", when all are there.
    static const std::string* PictureUrlOf(const RawEntry& entry);
};
