#pragma once
// One friend's tile on the friends' score strip: the friend's name, score and
// picture. The strip clears every object that carries one.
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/render.h"

class LevelTile : public pf::Component {
  public:
    std::vector<std::string> Gtextures;  // the tile's pictures
    pf::Ref<pf::TextLabel> _name, _score;
    pf::Ref<pf::SpriteRenderer> _profilePic, _profilePicBG;
};
