// The store under a failing machine: a full disk, I/O errors, kills while it is
// made, stray files beside it, odd characters in its path.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;
namespace prefs = pf::prefs;

namespace {

// ---- A file system that fails on demand ----
// full: every write fails with SQLITE_FULL and no shared memory for a -wal can be made,
// as on a disk with no room left. unreadable: every read is an I/O error. refused: no
// file can be opened. dieAtStep: the process ends at that change to the disk (a write,
// sync, truncation or removal), as if killed.
struct Faults {
    bool full = false;
    bool unreadable = false;
    bool refused = false;
    int dieAtStep = 0;
    int steps = 0;
};
Faults faults;

struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs faultVfs;
sqlite3_io_methods faultMethods;

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

void step() {
    if (faults.dieAtStep > 0 && ++faults.steps >= faults.dieAtStep) _exit(0);
}

void setUpMethods() {
    auto& m = faultMethods;
    m.iVersion = 3;
    m.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
        return faults.unreadable ? SQLITE_IOERR_READ : real(f)->pMethods->xRead(real(f), p, n, off);
    };
    m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
        step();
        return faults.full ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), p, n, off);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
        step();
        return real(f)->pMethods->xTruncate(real(f), n);
    };
    m.xSync = [](sqlite3_file* f, int fl) {
        step();
        return real(f)->pMethods->xSync(real(f), fl);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
    m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* o) {
        return real(f)->pMethods->xCheckReservedLock(real(f), o);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) {
        return real(f)->pMethods->xFileControl(real(f), op, a);
    };
    m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    m.xShmMap = [](sqlite3_file* f, int pg, int size, int extend, void volatile** pp) {
        return faults.full ? SQLITE_IOERR_SHMSIZE : real(f)->pMethods->xShmMap(real(f), pg, size, extend, pp);
    };
    m.xShmLock = [](sqlite3_file* f, int off, int n, int fl) {
        return real(f)->pMethods->xShmLock(real(f), off, n, fl);
    };
    m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 off, int n, void** pp) {
        return real(f)->pMethods->xFetch(real(f), off, n, pp);
    };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 off, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), off, p);
    };
}

// Registered as the default, so the store uses it without knowing.
void installFaultyDisk() {
    faults = Faults{};
    realVfs = sqlite3_vfs_find(nullptr);
    faultVfs = *realVfs;
    faultVfs.zName = "tb-faults";
    faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + realVfs->szOsFile;
    faultVfs.pNext = nullptr;
    faultVfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        auto* ff = reinterpret_cast<FaultFile*>(f);
        ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
        ff->base.pMethods = nullptr;
        if (faults.refused && name) return SQLITE_CANTOPEN;
        const int rc = realVfs->xOpen(realVfs, name, ff->real, flags, out);
        if (ff->real->pMethods) ff->base.pMethods = &faultMethods;
        return rc;
    };
    faultVfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
        step();
        return realVfs->xDelete(realVfs, name, sync);
    };
    faultVfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
        return realVfs->xAccess(realVfs, name, flags, out);
    };
    faultVfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
        return realVfs->xFullPathname(realVfs, name, n, out);
    };
    setUpMethods();
    sqlite3_vfs_register(&faultVfs, 1);
}

void removeFaultyDisk() {
    faults = Faults{};
    sqlite3_vfs_unregister(&faultVfs);
}

std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool anythingSetAside(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().string().find(".unreadable") != std::string::npos) return true;
    return false;
}

class PrefsRecovery : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tb-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = (dir / "prefs.db").string();
        installFaultyDisk();
    }
    void TearDown() override {
        prefs::close();
        removeFaultyDisk();
        fs::remove_all(dir);
    }
    // A store holding a player's progress.
    void writeProgress() {
        ASSERT_TRUE(prefs::open(path));
        prefs::setInt("GAMEKEY4COINS", 777);
        prefs::setInt("levelsUnlock_87", 10);
        prefs::setString("levelstarsdata_87", "3321");
        prefs::close();
    }
    fs::path dir;
    std::string path;
};

int errorLines(const pf::log::Capture& cap) {
    int n = 0;
    for (const auto& l : cap.lines()) n += l.level == pf::log::Level::Error;
    return n;
}

// A full disk, an I/O error or a refused file at start-up says nothing about the store:
// it stays exactly as it is, play goes on from what could be read, and one line says so.
TEST_F(PrefsRecovery, PassingErrorsAtStartUpLeaveTheStoreAsItIs) {
    struct Case {
        const char* what;
        Faults fault;
        bool progressRead;
    } cases[] = {
        {"full disk", {.full = true}, true},
        {"I/O error", {.unreadable = true}, false},
        {"no permission", {.refused = true}, false},
    };
    writeProgress();
    const std::string before = bytesOf(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        faults = c.fault;
        pf::log::Capture cap;
        ASSERT_TRUE(prefs::open(path));
        EXPECT_EQ(errorLines(cap), 1);
        EXPECT_TRUE(cap.contains("\"" + path + "\""));
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), c.progressRead ? 777 : 0);
        EXPECT_EQ(prefs::getString("levelstarsdata_87"), c.progressRead ? "3321" : "");
        EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 5)) << "play goes on";
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 5);
        prefs::close();
        faults = Faults{};
        EXPECT_FALSE(anythingSetAside(dir));
        EXPECT_EQ(bytesOf(path), before) << "nothing stored is lost or lowered";
    }
}

// Once there is room again, the progress made meanwhile is saved with the rest.
TEST_F(PrefsRecovery, AStoreReadOnAFullDiskIsSavedWhenThereIsRoom) {
    writeProgress();
    faults.full = true;
    pf::log::Capture cap;
    ASSERT_TRUE(prefs::open(path));
    EXPECT_TRUE(cap.contains("saved again when it can"));
    EXPECT_TRUE(prefs::setInt("levelsUnlock_87", 11));
    faults.full = false;
    EXPECT_TRUE(prefs::setString("levelstarsdata_87", "33210"));
    EXPECT_TRUE(cap.contains("is saved again"));
    EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 780));  // straight into the file again
    prefs::close();
    ASSERT_TRUE(prefs::open(path));
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 780);
    EXPECT_EQ(prefs::getInt("levelsUnlock_87"), 11);
    EXPECT_EQ(prefs::getString("levelstarsdata_87"), "33210");
}

// A disk that fills up during play: writes go on in memory, single and grouped, and the
// file takes them all at the next write or on closing once there is room.
TEST_F(PrefsRecovery, ADiskThatFillsDuringPlayLosesNoWrite) {
    for (const bool savedOnClose : {false, true}) {
        SCOPED_TRACE(savedOnClose ? "saved on closing" : "saved at the next write");
        writeProgress();
        ASSERT_TRUE(prefs::open(path));
        faults.full = true;
        pf::log::Capture cap;
        EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 800));
        EXPECT_TRUE(prefs::writeAll([] {
            return prefs::setInt("levelsUnlock_87", 12) && prefs::setString("levelstarsdata_87", "33213");
        }));
        EXPECT_TRUE(prefs::deleteKey("levelsUnlock_87_old"));
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 800);
        EXPECT_EQ(errorLines(cap), 1);
        faults.full = false;
        if (!savedOnClose) {
            EXPECT_TRUE(prefs::setInt("SpinCount", 1));
        }
        prefs::close();
        ASSERT_TRUE(prefs::open(path));
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 800);
        EXPECT_EQ(prefs::getInt("levelsUnlock_87"), 12);
        EXPECT_EQ(prefs::getString("levelstarsdata_87"), "33213");
        prefs::close();
    }
}

// A disk that stays full until the game closes: the file keeps what it held, the
// closing line says that this run's progress is not kept.
TEST_F(PrefsRecovery, ADiskFullToTheEndKeepsTheOldProgress) {
    writeProgress();
    const std::string before = bytesOf(path);
    ASSERT_TRUE(prefs::open(path));
    faults.full = true;
    EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 1));
    pf::log::Capture cap;
    prefs::close();
    EXPECT_TRUE(cap.contains("not kept"));
    faults = Faults{};
    EXPECT_EQ(bytesOf(path), before);
}

// Kills at every step while a store is made: the next start finds no store or a whole
// one, never one to set aside. oldWay makes it the way the game once did (in place),
// which could leave a hot journal and no table: that store is new, not damaged.
TEST_F(PrefsRecovery, AKillWhileTheStoreIsMadeLeavesNothingToSetAside) {
    for (const bool oldWay : {false, true}) {
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE((oldWay ? "made in place, killed at step " : "killed at step ") + std::to_string(n));
            fs::remove_all(dir);
            fs::create_directory(dir);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                faults.dieAtStep = n;
                if (oldWay) {
                    sqlite3* db = nullptr;
                    sqlite3_open(path.c_str(), &db);
                    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
                    sqlite3_exec(db,
                                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                                 "kind INTEGER NOT NULL, ival INTEGER, sval TEXT)",
                                 nullptr, nullptr, nullptr);
                    sqlite3_close(db);
                } else {
                    prefs::open(path);
                    prefs::close();
                }
                _exit(3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status));
            pf::log::Capture cap;
            ASSERT_TRUE(prefs::open(path));
            EXPECT_FALSE(anythingSetAside(dir));
            EXPECT_EQ(errorLines(cap), 0);
            EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 50));
            prefs::close();
            ASSERT_TRUE(prefs::open(path));
            EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 50);
            prefs::close();
            if (WEXITSTATUS(status) == 3) break;  // made whole before that step
        }
        EXPECT_GT(n, 3);
    }
}

// A -wal left from another database: the store is read without it, the -wal is kept aside.
TEST_F(PrefsRecovery, AStrayWalFromAnotherDatabaseIsKeptAsideAndTheStoreRead) {
    writeProgress();
    const std::string other = (dir / "other.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                     "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    fs::copy_file(other + "-wal", path + "-wal");
    sqlite3_close(db);
    pf::log::Capture cap;
    ASSERT_TRUE(prefs::open(path));
    EXPECT_TRUE(cap.contains("\"" + path + "-wal\" does not belong"));
    EXPECT_TRUE(fs::exists(path + "-wal.unreadable"));
    EXPECT_FALSE(fs::exists(path + ".unreadable"));
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 777);
    EXPECT_EQ(prefs::getString("levelstarsdata_87"), "3321");
    EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 778));
    prefs::close();
    ASSERT_TRUE(prefs::open(path));
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 778);
}

// A folder where the store should be: the game runs without saving and says so; the
// folder is left alone.
TEST_F(PrefsRecovery, AFolderInTheStoresPlaceRunsWithoutSaving) {
    fs::create_directory(path);
    fs::path inside = fs::path(path) / "keep.txt";
    std::ofstream(inside) << "mine";
    pf::log::Capture cap;
    ASSERT_TRUE(prefs::open(path));
    EXPECT_TRUE(cap.contains("\"" + path + "\" is a folder"));
    EXPECT_TRUE(cap.contains("without saving"));
    EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 60));
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 60);
    prefs::close();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(bytesOf(inside.string()), "mine");
    EXPECT_FALSE(anythingSetAside(dir));
}

// Characters that mean something in an SQLite address, in the folder and the file name.
TEST_F(PrefsRecovery, PathsWithAddressCharactersOpenAgain) {
    const char* names[] = {"a#b", "what?mode=ro", "100%41", "two words", "%", "x&y=z"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const fs::path folder = dir / name;
        fs::create_directory(folder);
        const std::string file = (folder / (std::string(name) + ".db")).string();
        ASSERT_TRUE(prefs::open(file));
        EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 90));
        prefs::close();
        pf::log::Capture cap;
        ASSERT_TRUE(prefs::open(file));
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 90);
        EXPECT_TRUE(cap.lines().empty());
        prefs::close();
        // A damaged file at such a path is set aside there, too.
        std::ofstream(file, std::ios::trunc) << "no database at all, just text long enough for a header";
        ASSERT_TRUE(prefs::open(file));
        EXPECT_TRUE(fs::exists(file + ".unreadable"));
        EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 91));
        prefs::close();
        ASSERT_TRUE(prefs::open(file));
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 91);
        prefs::close();
    }
}

}  // namespace
