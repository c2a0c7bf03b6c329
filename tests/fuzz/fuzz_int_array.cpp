// Fuzz target: any text as a stored integer array; what decodes must survive being
// written and read again, and every array must round-trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> values;
    if (pf::prefs::decodeIntArray(text, values) == pf::prefs::ArrayStatus::Ok) {
        std::vector<int> again;
        if (pf::prefs::decodeIntArray(pf::prefs::encodeIntArray(values), again) !=
                pf::prefs::ArrayStatus::Ok ||
            again != values)
            std::abort();
    }
    // The bytes read as integers (a few at a time) survive a round trip.
    std::vector<int> ints;
    for (std::size_t i = 0; i + 4 <= size && ints.size() < 64; i += 4) {
        std::uint32_t u = 0;
        for (int b = 0; b < 4; ++b) u |= std::uint32_t(data[i + std::size_t(b)]) << (8 * b);
        ints.push_back(static_cast<int>(u));
    }
    std::vector<int> back;
    if (pf::prefs::decodeIntArray(pf::prefs::encodeIntArray(ints), back) != pf::prefs::ArrayStatus::Ok ||
        back != ints)
        std::abort();
    return 0;
}
