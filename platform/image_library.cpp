/*
 * Reads picture files into RGBA pixels and writes surfaces as PNG, calling SDL2_image through
 * function pointers held in one shared table. Pictures from outside take a guarded path: the byte
 * count is checked, then the size the header declares, and only then is the library touched and
 * the one matching decoder run. The decoded surface is measured again before its pixels are copied
 * out. The header parsers work on the raw bytes alone, so they give an answer even when the
 * library cannot be opened.
 */
#include "platform/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/shared_library.h"

namespace pf::image_library {
namespace {

struct Library {
    // The pointers below lead into this library, so it has to stay open as long as they are used.
    SharedLibrary lib{"libSDL2_image-2.0.so.0"};
    // decltype only takes the type from the SDL_image header and never evaluates its operand, so
    // no symbol has to be linked.
    decltype(&::IMG_Load_RW) load_rw = nullptr;
    decltype(&::IMG_SavePNG) save_png = nullptr;
    decltype(&::IMG_LoadPNG_RW) load_png = nullptr;
    decltype(&::IMG_LoadJPG_RW) load_jpg = nullptr;
    decltype(&::IMG_LoadWEBP_RW) load_webp = nullptr;
    bool ok = false;

    Library() {
        lib.get(load_rw, "IMG_Load_RW");
        lib.get(save_png, "IMG_SavePNG");
        lib.get(load_png, "IMG_LoadPNG_RW");
        lib.get(load_jpg, "IMG_LoadJPG_RW");
        lib.get(load_webp, "IMG_LoadWEBP_RW");
        ok = lib.ok();
        if (!ok) log::warning("pictures cannot be read or written: " + lib.error());
    }
};
// Built on the first call and kept until the process ends: the warning is logged once, and a
// failed opening is not tried again.
const Library& image() {
    static const Library i;
    return i;
}

std::string missing() { return "the picture library (" + image().lib.soname() + ") could not be opened"; }

// Going through unsigned char keeps a byte such as 0xFF at 255 instead of sign-extending it to
// 0xFFFFFFFF. None of these readers checks bounds; callers compare sizes first.
std::uint32_t byteAt(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
std::uint32_t be16(std::string_view b, std::size_t i) { return byteAt(b, i) << 8 | byteAt(b, i + 1); }
std::uint32_t le16(std::string_view b, std::size_t i) { return byteAt(b, i) | byteAt(b, i + 1) << 8; }
std::uint32_t le24(std::string_view b, std::size_t i) { return le16(b, i) | byteAt(b, i + 2) << 16; }
std::uint32_t be32(std::string_view b, std::size_t i) { return be16(b, i) << 16 | be16(b, i + 2); }

using Format = PictureHeader::Format;

std::optional<PictureHeader> pngHeader(std::string_view b) {
    // The signature, then IHDR, which must come first.
    if (b.size() < 24 || b.substr(0, 8) != "\x89PNG\r\n\x1a\n" || b.substr(12, 4) != "IHDR")
        return std::nullopt;
    // IHDR's data starts at byte 16, with the width before the height. The 64-bit fields hold even
    // 0xFFFFFFFF as a positive number, which the limits can then refuse.
    return PictureHeader{Format::Png, be32(b, 16), be32(b, 20)};
}

std::optional<PictureHeader> jpegHeader(std::string_view b) {
    // Segments up to the first frame header (SOFn); the scan data comes after it.
    std::size_t i = 2;
    // Each turn needs a two-byte marker and a two-byte length. With FF E0 00 10 at 2, i becomes 4,
    // the length is 16 and the next marker is looked for at 20.
    while (i + 4 <= b.size()) {
        if (byteAt(b, i) != 0xFF) return std::nullopt;
        const std::uint32_t m = byteAt(b, i + 1);
        if (m == 0xFF) {  // a fill byte
            // Moving by one byte lets the second 0xFF serve as the start of the real marker.
            ++i;
            continue;
        }
        i += 2;
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;  // no length
        // A second start, the end of the image or the start of a scan before any frame header
        // means no size was declared.
        if (m == 0xD8 || m == 0xD9 || m == 0xDA) return std::nullopt;
        const std::size_t len = be16(b, i);
        // The length counts its own two bytes, so less than 2 is malformed, and 0 would leave i
        // where it is.
        if (len < 2 || i + len > b.size()) return std::nullopt;
        // C4, C8 and CC lie in the same range but are not frame headers.
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            if (len < 7) return std::nullopt;
            // After the length and one precision byte come the height, then the width, hence the
            // swapped offsets.
            return PictureHeader{Format::Jpeg, be16(b, i + 5), be16(b, i + 3)};
        }
        i += len;
    }
    return std::nullopt;
}

std::optional<PictureHeader> webpHeader(std::string_view b) {
    // The extended form reads up to byte 29, so this one check covers all three layouts.
    if (b.size() < 30) return std::nullopt;
    const std::string_view chunk = b.substr(12, 4);
    if (chunk == "VP8 ") {
        if (b.substr(23, 3) != "\x9d\x01\x2a") return std::nullopt;
        // The low 14 bits are the size; the top two hold a scaling hint.
        return PictureHeader{Format::Webp, le16(b, 26) & 0x3FFF, le16(b, 28) & 0x3FFF};
    }
    if (chunk == "VP8L") {
        if (byteAt(b, 20) != 0x2F) return std::nullopt;
        const std::uint32_t bits = le16(b, 21) | le16(b, 23) << 16;
        // Both sizes are stored less one in 14 bits each, so 0x3FFF means 16384.
        return PictureHeader{Format::Webp, 1 + (bits & 0x3FFF), 1 + ((bits >> 14) & 0x3FFF)};
    }
    if (chunk == "VP8X")
        return PictureHeader{Format::Webp, 1 + std::int64_t{le24(b, 24)}, 1 + std::int64_t{le24(b, 27)}};
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> readHeader(std::string_view b) {
    if (b.size() >= 8 && b[0] == '\x89') return pngHeader(b);
    if (b.size() >= 4 && b.substr(0, 2) == "\xFF\xD8") return jpegHeader(b);
    if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP") return webpHeader(b);
    return std::nullopt;
}

std::optional<Image> decodeLimited(std::string_view bytes, const PictureLimits& limits, std::string* error) {
    auto err = [&](std::string why) -> std::optional<Image> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return err("no picture data");
    if (bytes.size() > limits.maxBytes)
        return err("a picture larger than " + std::to_string(limits.maxBytes) + " bytes");
    const auto header = readHeader(bytes);
    if (!header) return err("not a PNG, JPEG or WebP picture");
    auto tooBig = [&](std::int64_t w, std::int64_t h) {
        // The sides are tested before the product. With the default limits 4096 x 1024 just
        // passes, while 4096 x 1025 is refused for its pixel count.
        return w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide || w * h > limits.maxPixels;
    };
    if (tooBig(header->w, header->h))
        return err("a picture of " + std::to_string(header->w) + " x " + std::to_string(header->h) +
                   " pixels");
    if (!image().ok) return err(missing());
    // SDL reads straight from the caller's bytes without copying them, so they must stay put until
    // the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return err(SDL_GetError());
    // That format's decoder only: the general loader would try others on bytes the
    // header check did not look at.
    SDL_Surface* s = nullptr;
    switch (header->format) {
        case Format::Png:
            s = image().load_png(rw);
            break;
        case Format::Jpeg:
            s = image().load_jpg(rw);
            break;
        case Format::Webp:
            s = image().load_webp(rw);
            break;
    }
    // These decoders leave the stream open, whether they succeed or fail.
    SDL_RWclose(rw);
    if (!s) return err(std::string("not a picture: ") + SDL_GetError());
    if (tooBig(s->w, s->h)) {
        SDL_FreeSurface(s);
        return err("a picture larger than its header said");
    }
    std::optional<Image> img = toImage(s, error);
    SDL_FreeSurface(s);
    return img;
}

std::optional<Image> toImage(SDL_Surface* surface, std::string* error) {
    if (!surface) {
        if (error) *error = "no picture";
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine. The converted surface is
    // a new one, freed below.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    Image img;
    img.w = c->w;
    img.h = c->h;
    img.px.resize(static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 4);
    SDL_LockSurface(c);
    // Rows are copied one at a time because the pitch may be wider than w * 4; the image itself
    // has no padding.
    for (int y = 0; y < img.h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(c->pixels) + static_cast<std::size_t>(y) * c->pitch,
                    static_cast<std::size_t>(img.w) * 4,
                    img.px.data() + static_cast<std::size_t>(y) * img.w * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return img;
}

SDL_Surface* load(SDL_RWops* rw, std::string* error) {
    if (!image().ok) {
        // The stream is consumed on this path too, as the 1 passed to the loader below does on
        // success and failure.
        if (rw) SDL_RWclose(rw);
        if (error) *error = missing();
        return nullptr;
    }
    SDL_Surface* s = image().load_rw(rw, 1);
    if (!s && error) *error = std::string("not a picture: ") + SDL_GetError();
    return s;
}

bool savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (!image().ok) {
        if (error) *error = missing();
        return false;
    }
    if (image().save_png(surface, path.c_str()) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

}  // namespace pf::image_library
