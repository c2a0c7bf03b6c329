#pragma once
// The friends pop-ups as scene parts: the tile and requests pop-up templates,
// the kept friends hub with its friends pop-up, the request counter button,
// and a scene that holds them on their own ("friendsHolder").
#include "platform/core.h"

namespace scenes {

// The layer the pop-ups' lists are drawn on; only their scroll cameras see it.
constexpr int kFriendsListLayer = 8;

void registerFriendsTemplates();
// Builds the friends hub and its friends pop-up, kept across loads, unless a
// hub is kept already; the main camera stops drawing the lists' layer.
void addFriendsHub();
// The request counter "FBMessageButton" at a world position.
pf::Ref<pf::GameObject> addRequestCounter(pf::Vec3 position, pf::Transform* parent = nullptr);
void registerFriendsHolder();

}  // namespace scenes
