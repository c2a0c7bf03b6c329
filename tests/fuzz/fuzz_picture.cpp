// Fuzz target: any bytes as a friend's picture from the network, measured by its
// header and decoded within the limits; what decodes must be no larger than the
// header said and hold its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/image_library.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        pf::log::setSink([](pf::log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto header = pf::image_library::readHeader(bytes);
    const pf::image_library::PictureLimits limits;
    std::string why;
    const auto img = pf::image_library::decodeLimited(bytes, limits, &why);
    if (!img) return 0;
    if (!header || img->w <= 0 || img->h <= 0 || img->w > header->w || img->h > header->h ||
        img->px.size() != static_cast<std::size_t>(img->w) * static_cast<std::size_t>(img->h) * 4)
        std::abort();
    return 0;
}
