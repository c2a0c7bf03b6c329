#pragma once
// Pictures in and out through SDL2_image, opened by the first picture read or written
// (platform/shared_library.h): the window game starts without it and its decoders'
// libraries (png, jpeg, tiff, webp, ...). Without it one log line says so, and every
// call fails as an unreadable picture or an unwritable file would.
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace pf::image_library {

// Decodes a PNG, JPEG, ... picture from rw, which is closed; null with *error set.
SDL_Surface* load(SDL_RWops* rw, std::string* error);
// Writes the surface as a PNG file; false with *error set.
bool savePng(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace pf::image_library
