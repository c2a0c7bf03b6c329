#pragma once
// Pictures in and out through SDL2_image, opened by the first picture read or written
// (platform/shared_library.h): the window game starts without it and its decoders'
// libraries (png, jpeg, tiff, webp, ...). Without it one log line says so, and every
// call fails as an unreadable picture or an unwritable file would.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

struct SDL_RWops;
struct SDL_Surface;

namespace pf::image_library {

// Decodes a PNG, JPEG, ... picture from rw, which is closed; null with *error set.
SDL_Surface* load(SDL_RWops* rw, std::string* error);
// Writes the surface as a PNG file; false with *error set.
bool savePng(SDL_Surface* surface, const std::string& path, std::string* error);
// A copy of the surface's pixels as an RGBA image (the surface stays the caller's);
// nullopt with *error set when there is no surface or SDL cannot convert it.
std::optional<Image> toImage(SDL_Surface* surface, std::string* error = nullptr);

// ---- Pictures from outside (the network) ----
// What a picture's header declares, read without decoding it.
struct PictureHeader {
    enum class Format { Png, Jpeg, Webp };
    Format format = Format::Png;
    std::int64_t w = 0, h = 0;
};
// The PNG, JPEG and WebP headers; nullopt for anything else or a header cut short.
// (A GIF decoder looks for its pictures anywhere in the file: no header tells its size.)
std::optional<PictureHeader> readHeader(std::string_view bytes);

struct PictureLimits {
    std::size_t maxBytes = 2u << 20;
    std::int64_t maxSide = 4096;
    std::int64_t maxPixels = 2048 * 2048;
};
// Decodes a picture in one of readHeader's formats with that format's decoder only,
// once its size in bytes and the size its header declares are inside the limits;
// nullopt with *error set otherwise.
std::optional<Image> decodeLimited(std::string_view bytes, const PictureLimits& limits, std::string* error);

}  // namespace pf::image_library
