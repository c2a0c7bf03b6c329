// Fuzz target: any bytes as a level file, read and checked the way a download is,
// then every level the file claims read into a record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/LevelFile.h"
#include "levels/LevelVO.h"
#include "levels/LevelValidator.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        pf::log::setSink([](pf::log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    LevelFile file;
    if (!file.parseText(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    file.setColourSkins(9);
    const auto problems = LevelValidator::validateDocument(file);
    (void)LevelValidator::acceptable(problems);
    const int count = file.countAvailableLevels(0);
    for (int n = 0; n <= count + 1 && n < 400; ++n) {
        LevelVO record;
        std::string message, colours;
        (void)file.lookupLevel(n, record, &message);
        (void)file.readBoard(n, record, &message, &colours);
    }
    return 0;
}
