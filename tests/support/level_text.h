#pragma once
// Small level files for the download tests: `levels` copies of one five by five
// level with a score goal and one frost cell, all on board "b1".
#include <string>

namespace testsupport {

inline std::string levelFileText(int levels) {
    std::string text = "<choco boards=\"1\"><totallevels count=\"" + std::to_string(levels) + "\"/>\n";
    for (int i = 1; i <= levels; ++i)
        text += "<lv" + std::to_string(i) +
                " activeObj=\"5\" bid=\"b1\" score=\"1000\" moves=\"20\" timebase=\"\" treasures=\"\" "
                "collecttarget=\"\"/>\n";
    const std::string row = "<r panels=\"00000\" pStrength=\"11111\" piecpowerary=\"00000\"/>";
    text += "<b1>" + row + row + row + "<r panels=\"00200\" pStrength=\"11111\" piecpowerary=\"00000\"/>" +
            row + "</b1></choco>";
    return text;
}

// More levels than the packaged copy holds: a download the game takes.
constexpr int kCompleteDownloadLevels = 80;

}  // namespace testsupport
