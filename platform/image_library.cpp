#include "platform/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/log.h"
#include "platform/shared_library.h"

namespace pf::image_library {
namespace {

struct Library {
    SharedLibrary lib{"libSDL2_image-2.0.so.0"};
    decltype(&::IMG_Load_RW) load_rw = nullptr;
    decltype(&::IMG_SavePNG) save_png = nullptr;
    bool ok = false;

    Library() {
        lib.get(load_rw, "IMG_Load_RW");
        lib.get(save_png, "IMG_SavePNG");
        ok = lib.ok();
        if (!ok) log::warning("pictures cannot be read or written: " + lib.error());
    }
};
const Library& image() {
    static const Library i;
    return i;
}

std::string missing() { return "the picture library (" + image().lib.soname() + ") could not be opened"; }

}  // namespace

SDL_Surface* load(SDL_RWops* rw, std::string* error) {
    if (!image().ok) {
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
