#pragma once
// The segment-built level map "levelSelectionSegments": segments of level nodes
// stacked upwards with the player's avatar, the intro under the clouds, and the
// settings, about and get-more-lives pages over it.
namespace scenes {

inline constexpr const char* kSegmentMapScene = "levelSelectionSegments";
inline constexpr int kSegmentMapBuildIndex = 40;
inline constexpr const char* kSegmentTemplate = "MapSegment";
inline constexpr const char* kFriendMarkerTemplate = "FriendMarker";

void registerSegmentMap();

}  // namespace scenes
