#pragma once
// The level file download through the platform's HTTP client.
#include "levels/LevelFileSource.h"

class NetLevelFileSource : public LevelFileSource {
  public:
    void get(const std::string& url, const LevelDownloadLimits& limits,
             std::function<void(LevelDownloadResult)> done) override;
};
