#include "level_map/LController.h"

#include <string>

#include "platform/prefs.h"

namespace {
constexpr const char* kStars = "levelstarsdata_87";
}

void LController::StarsStringSet() {
    std::string s = pf::prefs::getString(kStars, "");
    if (static_cast<int>(s.size()) >= totallevels) return;
    s.append(static_cast<size_t>(totallevels) - s.size(), '0');
    pf::prefs::setString(kStars, s);
}

void LController::resetStatics() {
    totallevels = 0;
    obj.reset();
    isEnabled = true;
    isnextClicked = false;
}
