/*
 * Opens a library on construction and looks functions up in it, folding each failure into one ok
 * flag and an error text.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace pf {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    ok_ = handle_ != nullptr;
    if (!ok_) {
        const char* why = dlerror();
        error_ = "cannot open " + soname_ + (why ? std::string(" (") + why + ")" : std::string());
    }
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* p = dlsym(handle_, name);
    // Just the first missing name is recorded; later misses keep that error.
    if (!p && ok_) {
        ok_ = false;
        error_ = soname_ + " has no function " + name;
    }
    return p;
}

}  // namespace pf
