#pragma once
// A shared library opened when first needed (RTLD_NOW | RTLD_LOCAL), so the game
// starts without it, and without the libraries it brings, mapped. It stays loaded
// to the end: the functions taken from it may be called during shutdown.
#include <string>

namespace pf {

class SharedLibrary {
  public:
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets fn to the named function; a missing one leaves it null and the library not ok.
    template <class Fn>
    void get(Fn*& fn, const char* name) {
        fn = reinterpret_cast<Fn*>(symbol(name));
    }
    // Opened, and every function asked for so far found.
    bool ok() const { return ok_; }
    const std::string& soname() const { return soname_; }
    // Why not, for the log ("cannot open ..." or "... has no function ...").
    const std::string& error() const { return error_; }

  private:
    void* symbol(const char* name);
    std::string soname_;
    void* handle_ = nullptr;
    bool ok_ = false;
    std::string error_;
};

}  // namespace pf
