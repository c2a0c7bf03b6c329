#pragma once
// The friends pop-ups as scene parts: the tile and requests pop-up templates,
// the kept friends hub with its friends pop-up, the request counter button,
// and a scene that holds them on their own ("friendsHolder").
#include "platform/core.h"
#include "platform/render.h"

namespace scenes {

// The layer the pop-ups' lists are drawn on; only their scroll cameras see it.
constexpr int kFriendsListLayer = 8;

void registerFriendsTemplates();
// Builds the friends hub and its friends pop-up, kept across loads, unless a
// hub is kept already; the main camera stops drawing the lists' layer.
void addFriendsHub();
// The request counter "FBMessageButton" at a world position, drawn at a scale
// and in a sorting layer of the scene's head-up row.
pf::Ref<pf::GameObject> addRequestCounter(pf::Vec3 position, float scale = 1, int sortingLayer = 0);
// Makes a scene's button the request counter, showing the count in its label.
void makeRequestCounter(pf::GameObject& button, const pf::Ref<pf::TextLabel>& counter, pf::Vec3 pressSize);
void registerFriendsHolder();

}  // namespace scenes
