// Where the player's store lives, and one running copy per store.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"
#include "platform/prefs.h"

namespace pf::prefs {
namespace {

bool isDir(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Each missing folder from the top down, private to the user as the XDG rules ask.
bool makeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        const std::string at = path.substr(0, i);
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return isDir(path);
}

std::string withoutTrailingSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

}  // namespace

std::string defaultPath() {
    // An empty (or relative) XDG_DATA_HOME counts as unset, as the XDG rules say: the
    // data home is then ~/.local/share. (SDL takes an empty one as set and puts the
    // store under "/".) The folders below are those SDL's preference path made.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string root, what;
    if (xdg && xdg[0] == '/') {
        root = withoutTrailingSlashes(xdg);
        what = "XDG_DATA_HOME";
    } else if (home && home[0] == '/') {
        root = withoutTrailingSlashes(home);
        what = "HOME";
    } else {
        log::error(
            "prefs: no place for the store (neither XDG_DATA_HOME nor HOME names a folder); "
            "progress is not kept");
        return {};
    }
    // Only inside a home or data folder this user can write; never at the top of the disk.
    const bool made = what == "HOME" ? isDir(root) : makeDirs(root);
    if (root == "/" || !made || ::access(root.c_str(), W_OK | X_OK) != 0) {
        log::error("prefs: " + what + " \"" + root +
                   "\" is no folder this user can write; progress is not kept");
        return {};
    }
    const std::string dir = root + (what == "HOME" ? "/.local/share" : "") + "/tilebloom/tilebloom";
    if (!makeDirs(dir)) {
        log::error("prefs: cannot make the store's folder \"" + dir + "\": " + std::strerror(errno) +
                   "; progress is not kept");
        return {};
    }
    return dir + "/prefs.db";
}

LockResult lockStore(const std::string& path) {
    const std::string name = path + ".lock";
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A folder we may not write keeps the store read-only too: nothing to keep apart.
        log::warning("prefs: no lock file \"" + name + "\" (" + std::strerror(errno) + ")");
        return LockResult::Unlocked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return LockResult::HeldElsewhere;
        log::warning("prefs: cannot lock \"" + name + "\" (" + std::strerror(err) + ")");
        return LockResult::Unlocked;
    }
    // Kept open, and so locked, until the process ends, however it ends.
    return LockResult::Locked;
}

}  // namespace pf::prefs
