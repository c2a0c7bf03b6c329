/*
 * Exercises a key-value store kept in SQLite: single values, integer arrays coded as Base64 text,
 * grouped writes, and files that cannot be used as they are. The store is global state behind free
 * functions, so the fixtures open it before each test and close it afterwards, and tests that
 * prepare or inspect a file from outside close it first. Many failures show only as a default
 * value and a log line, so a log capture is set up before the calls that should fail.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;
namespace prefs = pf::prefs;

namespace {

// A fresh store file in its own temporary folder, removed afterwards.
class PrefsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/tb-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = (dir / "prefs.db").string();
        ASSERT_TRUE(prefs::open(path));
    }
    // The store is closed first, so that its file is not removed while it is still open.
    void TearDown() override {
        prefs::close();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string path;
};

TEST_F(PrefsFile, ValuesSurviveCloseAndReopen) {
    EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 75));
    EXPECT_TRUE(prefs::setInt("neg", INT_MIN));
    EXPECT_TRUE(prefs::setString("DolcetVorta", "datasaved"));
    // Quotes, a semicolon and a comment mark would break a statement glued together from text. The
    // value has to come back letter for letter.
    EXPECT_TRUE(prefs::setString("quote", "it's \"x\"; DROP TABLE prefs; --"));
    EXPECT_TRUE(prefs::setString("empty", ""));
    EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 50));  // replaces
    // Closing and opening again makes the reads below come from the file and not from anything
    // held in memory.
    prefs::close();
    EXPECT_FALSE(prefs::isOpen());
    ASSERT_TRUE(prefs::open(path));
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 50);
    EXPECT_EQ(prefs::getInt("neg"), INT_MIN);
    EXPECT_EQ(prefs::getString("DolcetVorta"), "datasaved");
    EXPECT_EQ(prefs::getString("quote"), "it's \"x\"; DROP TABLE prefs; --");
    EXPECT_TRUE(prefs::hasKey("empty"));
    EXPECT_EQ(prefs::getString("empty", "def"), "");
    EXPECT_FALSE(prefs::hasKey("levelsUnlock_87"));
    EXPECT_EQ(prefs::getInt("levelsUnlock_87", 1), 1);
    EXPECT_EQ(prefs::getString("userID", "none"), "none");
}

TEST_F(PrefsFile, KindMismatchReadsAsDefault) {
    prefs::setString("txt", "12");
    prefs::setInt("num", 12);
    // Text is not converted: "12" gives the default -1, not 12.
    EXPECT_EQ(prefs::getInt("txt", -1), -1);
    EXPECT_EQ(prefs::getString("num", "d"), "d");
    // The two directions differ. An integer read of a text key writes its default over the text,
    // while a text read of an integer key changes nothing.
    EXPECT_EQ(prefs::findInt("num"), 12) << "a text read leaves an integer alone";
    EXPECT_TRUE(prefs::hasKey("txt"));
    prefs::setInt("txt", 3);  // a write of the other kind replaces the value
    EXPECT_EQ(prefs::getInt("txt", -1), 3);
    EXPECT_EQ(prefs::getString("txt", "d"), "d");
}

TEST_F(PrefsFile, DeleteKeyAndDeleteAll) {
    prefs::setInt("a", 1);
    prefs::setString("b", "x");
    EXPECT_TRUE(prefs::deleteKey("a"));
    EXPECT_FALSE(prefs::hasKey("a"));
    // Deleting a key that was never there counts as success.
    EXPECT_TRUE(prefs::deleteKey("missing"));
    prefs::deleteAll();
    EXPECT_FALSE(prefs::hasKey("b"));
}

// What shows stored values watches one count: it moves with every write that
// landed, never with a read.
TEST_F(PrefsFile, TheChangeCountMovesWithWritesOnly) {
    const unsigned long start = prefs::changeCount();
    prefs::setInt("a", 1);
    const unsigned long afterSet = prefs::changeCount();
    // Greater-than rather than start + 1, so the store is free to count in steps of its own.
    EXPECT_GT(afterSet, start);
    (void)prefs::getInt("a");
    (void)prefs::hasKey("a");
    EXPECT_EQ(prefs::changeCount(), afterSet);
    prefs::deleteKey("a");
    EXPECT_GT(prefs::changeCount(), afterSet);
    const unsigned long beforeAll = prefs::changeCount();
    prefs::deleteAll();
    EXPECT_GT(prefs::changeCount(), beforeAll);
}

TEST_F(PrefsFile, WriteAllIsAllOrNothing) {
    EXPECT_TRUE(prefs::writeAll([] { return prefs::setInt("Hour", 10) && prefs::setInt("Minute", 5); }));
    EXPECT_EQ(prefs::getInt("Minute"), 5);
    pf::log::Capture cap;
    // Hour is set to 11 inside the group, but the callback returns false, so the whole group is
    // taken back and Hour reads 10 again.
    EXPECT_FALSE(prefs::writeAll([] {
        prefs::setInt("Hour", 11);
        return false;
    }));
    EXPECT_EQ(prefs::getInt("Hour"), 10);
}

TEST_F(PrefsFile, WritesToAReadOnlyStoreFailAndAreLogged) {
    prefs::setInt("coins", 5);
    prefs::close();
    // The store takes SQLite file addresses as well as plain paths, and mode=ro opens the file for
    // reading only. The value 5 has to be written and the store closed before this.
    ASSERT_TRUE(prefs::open("file:" + path + "?mode=ro"));
    EXPECT_EQ(prefs::getInt("coins"), 5);
    pf::log::Capture cap;
    EXPECT_FALSE(prefs::setInt("coins", 6));
    EXPECT_FALSE(prefs::setString("s", "x"));
    EXPECT_FALSE(prefs::setIntArray("arr", {1}));
    // Three failed writes under three different keys, so the rule of logging a key once swallows
    // none of them.
    EXPECT_EQ(cap.count("failed"), 3);
    EXPECT_EQ(prefs::getInt("coins"), 5);
}

TEST_F(PrefsFile, AForkedCopyGoesOnInMemoryAndLeavesTheFileAlone) {
    prefs::setInt("GAMEKEY4COINS", 75);
    prefs::setString("levelstarsdata_87", "3210");
    // Taken before the fork, so the child gets plain values. An SQLite connection must not be used
    // across a fork, and the child inherits the parent's.
    const auto all = prefs::entries();
    ASSERT_EQ(all.size(), 2u);
    // This key was written first and also sorts first in byte order, upper case before lower, so
    // either order puts it at index 0.
    EXPECT_EQ(all[0].key, "GAMEKEY4COINS");
    EXPECT_TRUE(all[0].isInt);
    EXPECT_EQ(all[0].i, 75);
    EXPECT_EQ(all[1].s, "3210");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The copy reads what the file held and writes only to its own memory.
        const bool ok = prefs::continueInMemory(all) && prefs::getInt("GAMEKEY4COINS") == 75 &&
                        prefs::getString("levelstarsdata_87") == "3210" && prefs::setInt("GAMEKEY4COINS", 1);
        // _exit ends the child at once. A normal return would run the fixture's TearDown, which
        // deletes the folder the parent still uses. The exit status is the child's only report.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first and a
    // crashed child fails the test.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The child set this key to 1 in its own memory; 75 shows that the write did not reach the
    // parent or the file.
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 75);
    EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 80)) << "the file is still ours to write";
    prefs::close();
    ASSERT_TRUE(prefs::open(path));
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 80);
}

TEST(PrefsClosed, ReadsGiveDefaultsAndWritesFail) {
    // Makes the test independent of what ran before it, and closing with nothing open has to be
    // allowed.
    prefs::close();
    pf::log::Capture cap;
    EXPECT_EQ(prefs::getInt("x", 7), 7);
    EXPECT_EQ(prefs::getString("x", "d"), "d");
    EXPECT_FALSE(prefs::hasKey("x"));
    EXPECT_FALSE(prefs::setInt("x", 1));
    EXPECT_FALSE(prefs::setString("x", "1"));
    EXPECT_FALSE(prefs::deleteKey("x"));
    prefs::deleteAll();
    // With no store the default applies, size 3 filled with 9. The array read follows the same
    // rule as the single values.
    EXPECT_EQ(prefs::getIntArray("x", 3, 9), (std::vector<int>{9, 9, 9}));
    EXPECT_GE(cap.count("no store open"), 2);  // a failing key is named once
    for (const auto& l : cap.lines()) EXPECT_EQ(l.level, pf::log::Level::Error) << l.text;
}

TEST_F(PrefsFile, OpenFailureLeavesNoStore) {
    pf::log::Capture cap;
    // SetUp has already opened a good store, so this also shows that a failed open does not fall
    // back to the earlier one.
    EXPECT_FALSE(prefs::open((dir / "missing" / "prefs.db").string()));
    EXPECT_FALSE(prefs::isOpen());
    EXPECT_TRUE(cap.contains("cannot open"));
    EXPECT_FALSE(prefs::setInt("x", 1));
}

// Damaged or foreign files are moved aside, never changed or deleted, and a fresh
// store takes their place so that progress from now on is kept.
TEST_F(PrefsFile, UnusableFilesAreKeptAsideAndAFreshStoreIsMade) {
    prefs::close();
    struct Case {
        const char* what;
        std::string sql;    // run on a fresh SQLite file; empty: write `bytes` instead
        std::string bytes;  // the file's whole content
    } cases[] = {
        {"text", "", "this is no database, just some text that is long enough to have a header"},
        {"foreign", "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);", ""},
        {"other columns", "CREATE TABLE prefs(k TEXT, v TEXT);", ""},
        {"no primary key",
         "CREATE TABLE prefs(key TEXT, kind INTEGER, ival INTEGER, sval TEXT);"
         "INSERT INTO prefs VALUES('GAMEKEY4COINS', 0, 777, NULL);",
         ""},
        {"truncated", "", std::string("SQLite format 3\0", 16) + std::string(84, '\x01')},
    };
    // Each case writes its file, opens it as a store, writes a value and opens it again. The
    // case's label is part of the file name, so no case meets another's leftovers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (dir / (std::string("store-") + c.what + ".db")).string();
        if (!c.sql.empty()) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            // Closed before the size is taken and the store opens the file, so the content is
            // complete and this handle holds no lock on it.
            sqlite3_close(db);
        } else {
            // Binary mode and an explicit length, because the truncated case contains a zero byte.
            // That case is 16 + 84 = 100 bytes, the size of an SQLite header with no complete page
            // behind it.
            FILE* f = std::fopen(file.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            std::fclose(f);
        }
        const auto before = fs::file_size(file);
        pf::log::Capture cap;
        ASSERT_TRUE(prefs::open(file));
        EXPECT_TRUE(cap.contains(file + ".unreadable"));  // the line names both files
        ASSERT_TRUE(fs::exists(file + ".unreadable"));
        EXPECT_EQ(fs::file_size(file + ".unreadable"), before);  // kept as it was
        EXPECT_TRUE(prefs::setInt("GAMEKEY4COINS", 40));
        prefs::close();
        // The second open has to find the fresh store with its 40. In the case without a primary
        // key the old table held 777 under this same key.
        ASSERT_TRUE(prefs::open(file));
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 40);
        prefs::close();
    }
}

// A store the game may read but not write: progress is read, play goes on, each
// key's failed write is logged once.
TEST_F(PrefsFile, AStoreInAReadOnlyFolderIsReadAndNotWritten) {
    prefs::setInt("levelsUnlock_87", 7);
    prefs::close();
    // SQLite needs to create files beside the database in order to write. Without write permission
    // on the folder it cannot, although the file's own permissions are unchanged.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    pf::log::Capture cap;
    const bool opened = prefs::open(path);
    // Put back before the first assertion, since a failing one would leave TearDown with a folder
    // it cannot empty. The writes below still fail, so the store settles on read-only when it is
    // opened.
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(cap.contains("read-only"));
    EXPECT_EQ(prefs::getInt("levelsUnlock_87"), 7);
    EXPECT_FALSE(prefs::setInt("levelsUnlock_87", 8));
    EXPECT_FALSE(prefs::setInt("levelsUnlock_87", 9));
    EXPECT_EQ(cap.count("\"levelsUnlock_87\" in"), 1);
    // A store that merely cannot be written is not damaged and stays in its place.
    EXPECT_FALSE(fs::exists(path + ".unreadable"));
}

// NULL, text (in either column), a real or a number past 32 bits under an integer key
// reads as the default, said once, and the default is written back as an integer.
TEST_F(PrefsFile, IntegerKeysHoldingNoIntegerReadAsTheDefaultAndAreWrittenBack) {
    // The rows go in through SQLite itself, because the store's own setters cannot produce such
    // values. The table is there already, since SetUp opened the store.
    prefs::close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // 'big' is INT_MAX + 1 and 'low' is INT_MIN - 1, the first numbers outside 32 bits on either
    // side, while 'max' is INT_MAX and still has to be read. SQLite keeps 'abc' as text in an
    // integer column, since the column type is only a preference.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('null', 0, NULL, NULL);"
                           "INSERT INTO prefs VALUES('big', 0, 2147483648, NULL);"
                           "INSERT INTO prefs VALUES('low', 0, -2147483649, NULL);"
                           "INSERT INTO prefs VALUES('text', 1, NULL, '5');"
                           "INSERT INTO prefs VALUES('GameLifes', 0, 'abc', NULL);"
                           "INSERT INTO prefs VALUES('mkey', 0, 'off', NULL);"
                           "INSERT INTO prefs VALUES('real', 0, 2.5, NULL);"
                           "INSERT INTO prefs VALUES('max', 0, 2147483647, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(prefs::open(path));
    pf::log::Capture cap;
    const char* keys[] = {"null", "big", "low", "text", "GameLifes", "real"};
    for (const char* key : keys) {
        EXPECT_EQ(prefs::getInt(key, 5), 5) << key;
        EXPECT_EQ(cap.count(std::string("\"") + key + "\""), 1) << key;
    }
    // Asked through findInt, which can report that there is no integer. It adds nothing to the
    // total of 6 lines counted at the end.
    EXPECT_FALSE(prefs::findInt("mkey")) << "a switch holding text is no integer";
    EXPECT_EQ(prefs::getInt("max", 5), INT_MAX);
    prefs::close();
    ASSERT_TRUE(prefs::open(path));
    // findInt has no default to fall back on, so 5 can only come from what the earlier reads wrote
    // into the file.
    for (const char* key : keys) EXPECT_EQ(prefs::findInt(key), 5) << key;
    EXPECT_EQ(cap.count("holds no integer"), 6) << "each key said once";
}

TEST(PrefsPath, DefaultPathIsUnderTheDataHome) {
    char tmpl[] = "/tmp/tb-xdg-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, because the pointer from getenv may not stay valid once the
    // environment changes.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", tmpl, 1);
    EXPECT_EQ(prefs::defaultPath(), std::string(tmpl) + "/tilebloom/tilebloom/prefs.db");
    // A variable that was unset is removed again rather than left empty.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    fs::remove_all(tmpl);
}

// ---- Integer arrays ----

struct ArrayCase {
    std::vector<int> values;
    // The exact text expected in the store, so a change of layout fails even if encoder and
    // decoder still agree. One type byte and four bytes per entry go into Base64: two entries make
    // 9 bytes and 12 characters, an empty array 1 byte and 4 characters.
    const char* text;
};

TEST(PrefsIntArray, EncodesExactlyAndRoundTrips) {
    const ArrayCase cases[] = {
        {{}, "AQ=="},
        {{2, 1, 0, 0, 2, 2, 2, 0}, "AQIAAAABAAAAAAAAAAAAAAACAAAAAgAAAAIAAAAAAAAA"},
        {{-1}, "Af////8="},
        {{70000, -5}, "AXARAQD7////"},
        {{INT_MIN, INT_MAX, 65536}, "AQAAAID///9/AAABAA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prefs::encodeIntArray(c.values), c.text);
        // Filled beforehand, so a decoder that appends instead of replacing would leave the 42 in
        // front.
        std::vector<int> out{42};
        EXPECT_EQ(prefs::decodeIntArray(c.text, out), prefs::ArrayStatus::Ok) << c.text;
        EXPECT_EQ(out, c.values) << c.text;
    }
}

TEST(PrefsIntArray, RefusesBadText) {
    struct Bad {
        const char* text;
        prefs::ArrayStatus status;
    };
    // Corrupt covers text that is not strict Base64 or does not hold whole entries; even one
    // trailing space is enough. WrongType is for well-formed text whose type byte is not the one
    // for integers.
    const Bad cases[] = {
        {"", prefs::ArrayStatus::Corrupt},          // no type byte
        {"AQIAAAAB", prefs::ArrayStatus::Corrupt},  // 6 bytes: type + 5
        {"@@@@", prefs::ArrayStatus::Corrupt},      // not Base64
        {"AQ=", prefs::ArrayStatus::Corrupt},       // bad length
        {"A=Q=", prefs::ArrayStatus::Corrupt},      // padding inside
        {"AQ==AQ==", prefs::ArrayStatus::Corrupt},  // padding before the end
        {"AQ== ", prefs::ArrayStatus::Corrupt},
        {"AwAAAAA=", prefs::ArrayStatus::WrongType},  // type 3 (text) + one entry
        {"AA==", prefs::ArrayStatus::WrongType},      // type 0, empty
    };
    for (const auto& c : cases) {
        // A refusal has to empty the vector too, so a caller who ignores the status finds no old
        // entries.
        std::vector<int> out{1, 2};
        EXPECT_EQ(prefs::decodeIntArray(c.text, out), c.status) << c.text;
        EXPECT_TRUE(out.empty()) << c.text;
    }
}

// Runs on SQLite's in-memory database: nothing reaches the disk, and closing drops the content, so
// each test starts with an empty store.
class PrefsArrayStore : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(prefs::open(":memory:")); }
    void TearDown() override { prefs::close(); }
};

TEST_F(PrefsArrayStore, WritesAndReadsWithAndWithoutDefault) {
    EXPECT_TRUE(prefs::setIntArray("HighScore", {}));
    // The type byte is stored even with no entries, which keeps an empty array distinct from a
    // missing key.
    EXPECT_EQ(prefs::getString("HighScore"), "AQ==");
    pf::log::Capture cap;
    EXPECT_TRUE(prefs::getIntArray("HighScore").empty());
    EXPECT_TRUE(prefs::getIntArray("HighScore", 120, 0).empty())
        << "present: the default size does not apply";
    prefs::setIntArray("HighScore", {10, -20, 300000});
    EXPECT_EQ(prefs::getIntArray("HighScore", 120, 0), (std::vector<int>{10, -20, 300000}));
    EXPECT_TRUE(cap.lines().empty());

    auto fresh = prefs::getIntArray("absent", 120, 0);
    EXPECT_EQ(fresh, std::vector<int>(120, 0));
    EXPECT_FALSE(prefs::hasKey("absent")) << "a default is not written";
    EXPECT_TRUE(prefs::getIntArray("absent").empty());
}

TEST_F(PrefsArrayStore, RefusalsLogTheirTextsAndKeepTheValue) {
    // Written with the plain setters, past setIntArray, to get values under array keys that the
    // encoder would not produce.
    prefs::setString("BOOSTERSDOLCET", "AQIAAAAB");
    prefs::setString("powerPacks", "AwAAAAA=");
    prefs::setInt("HighScore", 5);
    pf::log::Capture cap;
    // A refused value gives an empty array, not eight zeros: the default size is for missing keys
    // only.
    EXPECT_TRUE(prefs::getIntArray("BOOSTERSDOLCET", 8, 0).empty());
    EXPECT_TRUE(prefs::getIntArray("powerPacks").empty());
    EXPECT_TRUE(prefs::getIntArray("HighScore").empty());
    // A fatal check, because the lines are indexed right after it.
    ASSERT_EQ(cap.lines().size(), 3u);
    EXPECT_EQ(cap.lines()[0].text, "Corrupt preference file for BOOSTERSDOLCET");
    EXPECT_EQ(cap.lines()[1].text, "powerPacks is not a Int32 array");
    EXPECT_EQ(cap.lines()[2].text, "Corrupt preference file for HighScore");
    for (const auto& l : cap.lines()) EXPECT_EQ(l.level, pf::log::Level::Error);
    EXPECT_EQ(prefs::getString("BOOSTERSDOLCET"), "AQIAAAAB") << "a refused value stays until rewritten";
}

}  // namespace
