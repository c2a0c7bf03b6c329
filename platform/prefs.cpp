#include "platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>

#include "platform/log.h"

static_assert(sizeof(int) == 4, "the stored integer arrays hold 32-bit values");

namespace pf::prefs {
namespace {

// One row per key; kind tells which column holds the value.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL, ival INTEGER, sval TEXT)";

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    int txDepth = 0;
    bool txFailed = false;
    bool txHeld = false;  // a write inside failed for a passing reason: the group is done again in memory
    std::string txWhy;
    std::string name;  // the file, for log lines
    // The file the store is kept in; empty for ":memory:", URIs, a read-only store and
    // a store that must not be saved (its file could not be read).
    std::string file;
    // db is a copy in memory because the file could not take writes; the file is
    // written again as soon as it can (dirty: something changed since).
    bool held = false;
    bool dirty = false;
    std::set<std::string, std::less<>> failedKeys;  // writes that failed, logged once each
    std::set<std::string, std::less<>> warnedKeys;  // integer keys holding something else, logged once each
};
Store g;
std::function<void(std::string_view)> g_observer;
unsigned long g_changes = 0;

void observed(std::string_view key) {
    ++g_changes;
    if (g_observer) g_observer(key);
}

void finalizeAll() {
    for (sqlite3_stmt** s : {&g.get, &g.put, &g.del}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

std::string dbError() { return g.db ? sqlite3_errmsg(g.db) : "no store open"; }

int run(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        log::error(std::string("prefs: ") + sql + ": " + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
    }
    return rc;
}

// Errors that say nothing about the file itself: a full disk, an I/O error, a busy or
// locked file, a refused permission. They pass; the file is never set aside for them.
bool passing(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_NOLFS:
        case SQLITE_PROTOCOL:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

void bindKey(sqlite3_stmt* s, int idx, std::string_view key) {
    sqlite3_bind_text(s, idx, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

struct Value {
    int kind;
    int64_t i;
    std::string s;
    int type;  // the integer column's storage class: a hand-edited row may hold text or a real there
};

// An integer of ours: an integer kind holding a whole 32-bit number.
bool holdsInt(const Value& v) {
    return v.kind == kKindInt && v.type == SQLITE_INTEGER && v.i >= INT32_MIN && v.i <= INT32_MAX;
}

std::optional<Value> lookup(std::string_view key) {
    if (!g.db) return std::nullopt;
    sqlite3_stmt* s = g.get;
    sqlite3_reset(s);
    bindKey(s, 1, key);
    std::optional<Value> out;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        Value v{sqlite3_column_int(s, 0), sqlite3_column_int64(s, 1), {}, sqlite3_column_type(s, 1)};
        if (const unsigned char* t = sqlite3_column_text(s, 2))
            v.s.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 2)));
        out = std::move(v);
    } else if (rc != SQLITE_DONE) {
        log::error("prefs: reading \"" + std::string(key) + "\" failed: " + dbError());
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

bool writeFailed(std::string_view what, std::string_view key) {
    if (g.failedKeys.insert(std::string(key)).second)
        log::error("prefs: " + std::string(what) + " \"" + std::string(key) + "\" in \"" + g.name +
                   "\" failed: " + dbError());
    if (g.txDepth > 0) g.txFailed = true;
    return false;
}

bool holdInMemory(const std::string& why);
void trySave();

// Runs one write (step gives SQLite's result). A file that cannot take it for a
// passing reason is copied into memory and the write lands there.
bool write(std::string_view what, std::string_view key, const std::function<int()>& step) {
    if (!g.db) return writeFailed(what, key);
    int rc = step();
    if (rc != SQLITE_DONE && passing(rc) && !g.file.empty() && !g.held) {
        if (g.txDepth > 0) {
            // The group is rolled back and done again in memory by writeAll.
            g.txHeld = true;
            g.txFailed = true;
            g.txWhy = dbError();
            return false;
        }
        if (holdInMemory(dbError())) rc = step();
    }
    if (rc != SQLITE_DONE) return writeFailed(what, key);
    observed(key);
    if (g.held) g.dirty = true;
    if (g.txDepth == 0) trySave();
    return true;
}

bool put(std::string_view key, int kind, int64_t i, std::string_view text) {
    return write("writing", key, [&] {
        sqlite3_stmt* s = g.put;
        sqlite3_reset(s);
        bindKey(s, 1, key);
        sqlite3_bind_int(s, 2, kind);
        if (kind == kKindInt) {
            sqlite3_bind_int64(s, 3, i);
            sqlite3_bind_null(s, 4);
        } else {
            sqlite3_bind_null(s, 3);
            sqlite3_bind_text(s, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc;
    });
}

// ---- Base64 (RFC 4648, standard alphabet) ----
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        size_t left = bytes.size() - i;
        if (left > 1) n |= uint32_t(bytes[i + 1]) << 8;
        if (left > 2) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += left > 1 ? kAlphabet[(n >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            int v = k >= 4 - pad ? 0 : sextet(text[i + k]);
            if (v < 0) return std::nullopt;  // also '=' anywhere but the tail
            n = (n << 6) | uint32_t(v);
        }
        out.push_back(uint8_t(n >> 16));
        if (pad < 2) out.push_back(uint8_t(n >> 8));
        if (pad < 1) out.push_back(uint8_t(n));
    }
    return out;
}

constexpr uint8_t kInt32ArrayType = 1;

}  // namespace

namespace {

bool isUriOrMemory(const std::string& path) { return path == ":memory:" || path.rfind("file:", 0) == 0; }

bool fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool nonEmptyFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Writable when the file (if any) and its folder are (the journal lives beside it),
// going by their permission bits too, so a read-only store stays untouched even for root.
bool writableEntry(const std::string& p) {
    struct stat st {};
    return ::access(p.c_str(), W_OK) == 0 && ::stat(p.c_str(), &st) == 0 &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}
bool writable(const std::string& path) {
    return writableEntry(folderOf(path)) && (!fileExists(path) || writableEntry(path));
}

// The path as an SQLite "file:" address. Everything but unreserved characters and '/'
// is escaped: '#', '?' and '%' would end or change the address.
std::string uriFor(const std::string& path, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    if (!path.empty() && path[0] == '/') out += "//";  // an empty authority, so a leading "//" stays a path
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += '?';
    out += query;
    return out;
}

enum class Verdict { Ours, Empty, Damaged, Unreadable };
struct Inspection {
    Verdict verdict = Verdict::Ours;
    std::string why;
    int code = SQLITE_OK;
};

// Only SQLite's own word that the file is not a database or is corrupt marks it
// damaged; anything else (a full disk, a lock, a refused permission) passes.
Inspection failed(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    const bool damaged = (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
    return {damaged ? Verdict::Damaged : Verdict::Unreadable, sqlite3_errmsg(db), code};
}

std::string_view columnText(sqlite3_stmt* st, int col) {
    const auto* t = sqlite3_column_text(st, col);
    return t ? std::string_view(reinterpret_cast<const char*>(t)) : std::string_view();
}

// Our table, none yet, or someone else's file. Reads only.
Inspection inspect(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return failed(db);
    std::optional<Inspection> out;
    if (sqlite3_step(st) != SQLITE_ROW)
        out = failed(db);
    else if (columnText(st, 0) != "ok")
        out = Inspection{Verdict::Damaged, "it is damaged"};
    sqlite3_finalize(st);
    if (out) return *out;

    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) !=
        SQLITE_OK)
        return failed(db);
    int tables = 0;
    bool ours = false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++tables;
        ours = ours || columnText(st, 0) == "prefs";
    }
    if (rc != SQLITE_DONE) out = failed(db);
    sqlite3_finalize(st);
    if (out) return *out;
    if (tables == 0) return {Verdict::Empty, {}};
    if (tables != 1 || !ours) return {Verdict::Damaged, "it holds other tables"};

    // Our columns in order, the key alone the primary key (every write relies on it).
    const char* cols[] = {"key", "kind", "ival", "sval"};
    int n = 0;
    std::string problem;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr) != SQLITE_OK) return failed(db);
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (n >= 4 || columnText(st, 1) != cols[n])
            problem = "its table has other columns";
        else if (problem.empty() && (sqlite3_column_int(st, 5) == 1) != (n == 0))
            problem = "its table has no primary key";
        ++n;
    }
    sqlite3_finalize(st);
    if (problem.empty() && n != 4) problem = "its table has other columns";
    if (!problem.empty()) return {Verdict::Damaged, problem};
    return {Verdict::Ours, {}};
}

// A read-only look at the file. Immutable: the file alone, without locks and without
// reading its -wal (a full disk cannot give the shared memory the -wal needs).
sqlite3* openReader(const std::string& path, bool immutable, Inspection* failure) {
    sqlite3* db = nullptr;
    const std::string uri = uriFor(path, immutable ? "mode=ro&immutable=1" : "mode=ro");
    const int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        if (failure) *failure = db ? failed(db) : Inspection{Verdict::Unreadable, sqlite3_errstr(rc), rc};
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

Inspection inspectFile(const std::string& path, bool immutable) {
    Inspection in;
    sqlite3* db = openReader(path, immutable, &in);
    if (!db) return in;
    in = inspect(db);
    sqlite3_close(db);
    return in;
}

sqlite3* openMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

int copyInto(sqlite3* to, sqlite3* from) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) return sqlite3_extended_errcode(to);
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

sqlite3* copyToMemory(sqlite3* from) {
    sqlite3* mem = openMemory();
    if (mem && copyInto(mem, from) != SQLITE_OK) {
        sqlite3_close(mem);
        mem = nullptr;
    }
    return mem;
}

// What can be read of a store that cannot be opened as usual, as a copy in memory.
sqlite3* readIntoMemory(const std::string& path) {
    for (const bool immutable : {false, true}) {
        // The file alone misses the writes its -wal holds: such a copy is not taken.
        if (immutable && nonEmptyFile(path + "-wal")) break;
        sqlite3* db = openReader(path, immutable, nullptr);
        if (!db) continue;
        const Verdict v = inspect(db).verdict;
        sqlite3* mem = v == Verdict::Ours || v == Verdict::Empty ? copyToMemory(db) : nullptr;
        sqlite3_close(db);
        if (mem) return mem;
    }
    return nullptr;
}

struct Result {
    int rc = SQLITE_OK;
    std::string why;
};

Result failure(sqlite3* db, int rc) {
    return {db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

// The file for reading and writing: WAL with a full sync, so a write that returned has
// reached the disk.
Result openWritable(const std::string& path, sqlite3** out) {
    *out = nullptr;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Result r = failure(db, rc);
        sqlite3_close(db);
        return r;
    }
    *out = db;
    return {};
}

void removeWithSides(const std::string& path) {
    for (const char* side : {"", "-journal", "-wal", "-shm"}) std::remove((path + side).c_str());
}

std::string asideName(const std::string& file) {
    std::string aside = file + ".unreadable";
    for (int i = 2; fileExists(aside); ++i) aside = file + ".unreadable-" + std::to_string(i);
    return aside;
}

// A -wal or journal beside a store that is gone would be read into the new one: kept
// aside when it holds anything.
void setLeftoversAside(const std::string& path) {
    for (const char* side : {"-wal", "-journal"}) {
        const std::string file = path + side;
        if (!nonEmptyFile(file)) {
            std::remove(file.c_str());
            continue;
        }
        const std::string aside = asideName(file);
        if (std::rename(file.c_str(), aside.c_str()) == 0)
            log::error("prefs: \"" + file + "\" is left from a store that is gone; kept as \"" + aside +
                       "\"");
    }
    std::remove((path + "-shm").c_str());  // an index only; it holds no values
}

void syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new store is made under a passing name and renamed into place, so a kill leaves
// either no store or a whole one. from: the values it starts with (none: empty).
Result writeNewFile(const std::string& path, sqlite3* from) {
    const std::string part = path + ".new";
    removeWithSides(part);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(part.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && from) rc = copyInto(db, from);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    Result r = rc == SQLITE_OK ? Result{} : failure(db, rc);
    // The last connection: its -wal is written into the file and removed.
    if (sqlite3_close(db) != SQLITE_OK && r.rc == SQLITE_OK) r = {SQLITE_BUSY, "the new store stayed open"};
    if (r.rc == SQLITE_OK && nonEmptyFile(part + "-wal"))
        r = {SQLITE_FULL, "the new store was not written whole"};
    if (r.rc == SQLITE_OK && std::rename(part.c_str(), (path).c_str()) != 0)
        r = {SQLITE_CANTOPEN, std::string("it cannot be renamed into place: ") + std::strerror(errno)};
    if (r.rc == SQLITE_OK)
        syncFolder(path);
    else
        removeWithSides(part);
    return r;
}

// Moves a damaged or foreign file aside (never deleted) so a fresh store can be made.
bool moveAside(const std::string& path, const std::string& why) {
    const std::string aside = asideName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (fileExists(path + side)) std::rename((path + side).c_str(), (aside + side).c_str());
    log::error("prefs: \"" + path + "\" cannot be used (" + why + "); kept as \"" + aside +
               "\", a fresh store is made");
    return true;
}

// A -wal that turns a sound store into a damaged or foreign one belongs to another
// database: it is kept aside and the store is read without it.
bool moveWalAside(const std::string& path, const std::string& why) {
    const std::string wal = path + "-wal";
    const std::string aside = asideName(wal);
    if (std::rename(wal.c_str(), aside.c_str()) != 0) return false;
    std::remove((path + "-shm").c_str());  // the index of that -wal; it holds no values
    log::error("prefs: \"" + wal + "\" does not belong to \"" + path + "\" (read with it, " + why +
               "); kept as \"" + aside + "\", the store is read without it");
    return true;
}

// A write cut short by a kill leaves a hot journal that only a writer may roll back.
void rollBackCutShortWrite(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    log::info("prefs: \"" + path + "\" had a write cut short; it is rolled back");
}

bool useHandle(sqlite3* db) {
    g.db = db;
    const char* sql[] = {
        "SELECT kind, ival, sval FROM prefs WHERE key = ?1",
        "INSERT INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval",
        "DELETE FROM prefs WHERE key = ?1",
    };
    sqlite3_stmt** stmts[] = {&g.get, &g.put, &g.del};
    for (int i = 0; i < 3; ++i) {
        if (sqlite3_prepare_v3(g.db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, stmts[i], nullptr) != SQLITE_OK) {
            log::error("prefs: cannot use \"" + g.name + "\": " + sqlite3_errmsg(g.db));
            finalizeAll();
            sqlite3_close(g.db);
            g.db = nullptr;
            return false;
        }
    }
    return true;
}

// The file itself, open for writing: a write it cannot take for a passing reason is
// held in memory until it can.
bool useFile(sqlite3* db, const std::string& path) {
    g.file = path;
    g.held = false;
    g.dirty = false;
    return useHandle(db);
}

// Plays on from a copy in memory; file: where it is saved when it can (empty: never).
bool useMemory(sqlite3* mem, const std::string& file) {
    if (!mem || run(mem, kCreateTable) != SQLITE_OK) {
        sqlite3_close(mem);
        return false;
    }
    g.file = file;
    g.held = !file.empty();
    g.dirty = false;
    return useHandle(mem);
}

// The file is left exactly as it is and nothing is saved; play goes on in memory.
bool runUnsaved(const std::string& why) {
    log::error("prefs: \"" + g.name + "\" " + why + "; the game runs without saving");
    return useMemory(openMemory(), "");
}

bool readWhatCan(const std::string& path, const std::string& why, bool canSave) {
    if (sqlite3* mem = readIntoMemory(path)) {
        log::error("prefs: \"" + path + "\" cannot be opened as usual (" + why +
                   "); play goes on from a copy " +
                   (canSave ? "in memory, saved again when it can" : "in memory and nothing is saved"));
        return useMemory(mem, canSave ? path : "");
    }
    return runUnsaved("cannot be read now (" + why + ") and is left as it is");
}

bool makeStore(const std::string& path) {
    sqlite3* db = nullptr;
    Result r = writeNewFile(path, nullptr);
    if (r.rc == SQLITE_OK) r = openWritable(path, &db);
    if (r.rc == SQLITE_OK) return useFile(db, path);
    struct stat st {};
    if (!passing(r.rc) || ::stat(folderOf(path).c_str(), &st) != 0) {
        log::error("prefs: cannot open \"" + path + "\": " + r.why);
        return false;
    }
    log::error("prefs: \"" + path + "\" cannot be made now (" + r.why +
               "); play goes on in memory and it is made when it can");
    return useMemory(openMemory(), path);
}

bool openFile(const std::string& path) {
    removeWithSides(path + ".new");  // a store being made when the game was stopped
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return runUnsaved("is a folder, not a store");
    if (!fileExists(path)) {
        setLeftoversAside(path);
        return makeStore(path);
    }

    // Look before changing anything: a foreign or damaged file is left as it is.
    const bool canWrite = writable(path);
    Inspection in = inspectFile(path, !canWrite);
    if ((in.code & 0xff) == SQLITE_READONLY && canWrite && nonEmptyFile(path + "-journal")) {
        rollBackCutShortWrite(path);
        in = inspectFile(path, false);
    }
    if (in.verdict == Verdict::Damaged && canWrite && nonEmptyFile(path + "-wal")) {
        const Verdict alone = inspectFile(path, true).verdict;
        if ((alone == Verdict::Ours || alone == Verdict::Empty) && moveWalAside(path, in.why))
            in = inspectFile(path, false);
    }
    switch (in.verdict) {
        case Verdict::Damaged:
            if (!canWrite) return runUnsaved("cannot be used (" + in.why + ") and its folder is read-only");
            if (!moveAside(path, in.why))
                return runUnsaved("cannot be used (" + in.why + ") and cannot be moved aside");
            return makeStore(path);
        case Verdict::Unreadable:
            return readWhatCan(path, in.why, canWrite);
        case Verdict::Empty:
            // Nothing in it yet (a store whose making was cut short): made again, whole.
            // Its -wal and journal hold nothing committed either.
            if (canWrite) {
                for (const char* side : {"-wal", "-shm", "-journal"}) std::remove((path + side).c_str());
                return makeStore(path);
            }
            return runUnsaved("is read-only and holds nothing yet");
        case Verdict::Ours:
            break;
    }
    if (!canWrite) {
        sqlite3* db = openReader(path, true, &in);
        if (!db) return readWhatCan(path, in.why, false);
        log::warning("prefs: \"" + path + "\" is read-only: progress is read but not kept");
        return useHandle(db);
    }
    sqlite3* db = nullptr;
    const Result r = openWritable(path, &db);
    if (r.rc == SQLITE_OK) return useFile(db, path);
    if (!passing(r.rc)) {
        log::error("prefs: cannot open \"" + path + "\": " + r.why);
        return false;
    }
    return readWhatCan(path, r.why, true);
}

// A write the file could not take for a passing reason: play goes on from a copy in
// memory of what the file holds, and the file is written again when it can.
bool holdInMemory(const std::string& why) {
    sqlite3* mem = copyToMemory(g.db);
    if (!mem) return false;
    log::error("prefs: \"" + g.file + "\" cannot be written now (" + why +
               "); play goes on from a copy in memory, saved again when it can");
    finalizeAll();
    sqlite3_close(g.db);
    g.db = nullptr;
    return useMemory(mem, g.file);
}

void trySave() {
    if (!g.held || !g.dirty || g.txDepth > 0) return;
    const std::string path = g.file;
    sqlite3* db = nullptr;
    if (fileExists(path)) {
        // Only into the store the copy came from: a file that is someone else's now stays as it is.
        const Verdict v = inspectFile(path, false).verdict;
        if (v != Verdict::Ours && v != Verdict::Empty) return;
        if (openWritable(path, &db).rc != SQLITE_OK) return;
        if (copyInto(db, g.db) != SQLITE_OK) {
            sqlite3_close(db);
            return;
        }
    } else {
        setLeftoversAside(path);
        if (writeNewFile(path, g.db).rc != SQLITE_OK || openWritable(path, &db).rc != SQLITE_OK) return;
    }
    finalizeAll();
    sqlite3_close(g.db);
    g.db = nullptr;
    log::info("prefs: \"" + path + "\" is saved again");
    useFile(db, path);
}

bool canHold() { return !g.file.empty() && !g.held; }

}  // namespace

bool open(const std::string& path) {
    close();
    ++g_changes;  // another store: every value may differ
    g.name = path;
    if (!isUriOrMemory(path)) return openFile(path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                             nullptr);
    if (rc != SQLITE_OK) {
        log::error("prefs: cannot open \"" + path + "\": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") != 1) {
        // (An in-memory store keeps its own journal mode.)
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (run(db, kCreateTable) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
    }
    return useHandle(db);
}

void close() {
    if (g.held && g.dirty) {
        trySave();
        if (g.held)
            log::error("prefs: \"" + g.file +
                       "\" could not be written again; the progress of this run is not kept");
    }
    finalizeAll();
    if (g.db) sqlite3_close(g.db);
    g = Store{};
}

bool isOpen() { return g.db != nullptr; }

std::vector<Entry> entries() {
    std::vector<Entry> out;
    if (!g.db) return out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(g.db, "SELECT key, kind, ival, sval FROM prefs ORDER BY key", -1, &s, nullptr) !=
        SQLITE_OK) {
        log::error("prefs: cannot list the keys: " + dbError());
        return out;
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
        Entry e;
        if (const unsigned char* k = sqlite3_column_text(s, 0))
            e.key.assign(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        e.isInt = sqlite3_column_int(s, 1) == kKindInt;
        e.i = sqlite3_column_int64(s, 2);
        if (const unsigned char* t = sqlite3_column_text(s, 3))
            e.s.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 3)));
        out.push_back(std::move(e));
    }
    sqlite3_finalize(s);
    return out;
}

bool continueInMemory(const std::vector<Entry>& copy) {
    // The inherited handle and statements are dropped, never finalised or closed.
    g = Store{};
    if (!open(":memory:")) return false;
    return writeAll([&] {
        for (const Entry& e : copy)
            if (!(e.isInt ? put(e.key, kKindInt, e.i, {}) : put(e.key, kKindText, 0, e.s))) return false;
        return true;
    });
}

int getInt(std::string_view key, int def) {
    auto v = lookup(key);
    if (!v) return def;
    if (holdsInt(*v)) return static_cast<int>(v->i);
    // Text, NULL, a real or a number past 32 bits is no integer of ours: the default,
    // said once, and written back so that the key holds an integer again.
    if (g.warnedKeys.insert(std::string(key)).second)
        log::warning("prefs: \"" + std::string(key) + "\" holds no integer; reading and writing back " +
                     std::to_string(def));
    if (sqlite3_db_readonly(g.db, "main") != 1) put(key, kKindInt, def, {});
    return def;
}

std::optional<int> findInt(std::string_view key) {
    auto v = lookup(key);
    if (!v || !holdsInt(*v)) return std::nullopt;
    return static_cast<int>(v->i);
}

std::string getString(std::string_view key, std::string_view def) {
    auto v = lookup(key);
    if (!v || v->kind != kKindText) return std::string(def);
    return v->s;
}

bool setInt(std::string_view key, int v) { return put(key, kKindInt, v, {}); }

bool setString(std::string_view key, std::string_view v) { return put(key, kKindText, 0, v); }

bool hasKey(std::string_view key) { return lookup(key).has_value(); }

bool deleteKey(std::string_view key) {
    return write("deleting", key, [&] {
        sqlite3_reset(g.del);
        bindKey(g.del, 1, key);
        int rc = sqlite3_step(g.del);
        sqlite3_reset(g.del);
        sqlite3_clear_bindings(g.del);
        return rc;
    });
}

void deleteAll() {
    ++g_changes;
    if (!g.db) {
        log::error("prefs: deleting every key failed: no store open");
        return;
    }
    int rc = sqlite3_exec(g.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && passing(rc) && g.txDepth == 0 && canHold() && holdInMemory(dbError()))
        rc = sqlite3_exec(g.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        log::error("prefs: deleting every key in \"" + g.name + "\" failed: " + dbError());
        if (g.txDepth > 0) g.txFailed = true;
        return;
    }
    if (g.held) g.dirty = true;
    trySave();
}

bool writeAll(const std::function<bool()>& writes) {
    if (!g.db) {
        log::error("prefs: a group of writes failed: no store open");
        return false;
    }
    if (g.txDepth > 0) {
        ++g.txDepth;
        bool ok = writes();
        --g.txDepth;
        if (!ok) g.txFailed = true;
        return ok && !g.txFailed;
    }
    // A file that cannot take the group for a passing reason: it is done again, whole, in memory.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_exec(g.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const int rc = sqlite3_extended_errcode(g.db);
            if (attempt == 0 && passing(rc) && canHold() && holdInMemory(dbError())) continue;
            log::error("prefs: a group of writes in \"" + g.name + "\" failed: " + dbError());
            return false;
        }
        g.txDepth = 1;
        g.txFailed = false;
        g.txHeld = false;
        bool ok = writes();
        g.txDepth = 0;
        std::string why = g.txWhy;
        if (ok && !g.txFailed) {
            if (sqlite3_exec(g.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
                if (g.held) g.dirty = true;
                trySave();
                return true;
            }
            why = dbError();
            if (passing(sqlite3_extended_errcode(g.db)) && canHold())
                g.txHeld = true;
            else
                log::error("prefs: a group of writes in \"" + g.name + "\" failed: " + why);
        }
        sqlite3_exec(g.db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (attempt == 0 && g.txHeld && holdInMemory(why)) continue;
        break;
    }
    log::error("prefs: a group of writes was undone");
    return false;
}

void setWriteObserver(std::function<void(std::string_view key)> fn) { g_observer = std::move(fn); }

unsigned long changeCount() { return g_changes; }

std::string encodeIntArray(const std::vector<int>& values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kInt32ArrayType);
    for (int v : values) {
        auto u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(u >> (8 * b)));
    }
    return base64Encode(bytes);
}

ArrayStatus decodeIntArray(std::string_view text, std::vector<int>& out) {
    out.clear();
    auto bytes = base64Decode(text);
    // size() == 0 is corrupt too: there is not even a type byte.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) return ArrayStatus::Corrupt;
    if ((*bytes)[0] != kInt32ArrayType) return ArrayStatus::WrongType;
    size_t n = (bytes->size() - 1) / 4;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t u = 0;
        for (int b = 0; b < 4; ++b) u |= uint32_t((*bytes)[1 + 4 * i + size_t(b)]) << (8 * b);
        out.push_back(static_cast<int>(u));
    }
    return ArrayStatus::Ok;
}

bool setIntArray(std::string_view key, const std::vector<int>& values) {
    return setString(key, encodeIntArray(values));
}

std::vector<int> getIntArray(std::string_view key) {
    std::vector<int> out;
    auto v = lookup(key);
    if (!v) return out;
    // A number under an array key is no array either: refused as corrupt.
    ArrayStatus st = v->kind == kKindText ? decodeIntArray(v->s, out) : ArrayStatus::Corrupt;
    if (st == ArrayStatus::Corrupt) log::error("Corrupt preference file for " + std::string(key));
    if (st == ArrayStatus::WrongType) log::error(std::string(key) + " is not a " + "Int32" + " array");
    return out;
}

std::vector<int> getIntArray(std::string_view key, int defaultSize, int defaultValue) {
    if (!hasKey(key))
        return std::vector<int>(static_cast<size_t>(defaultSize > 0 ? defaultSize : 0), defaultValue);
    return getIntArray(key);
}

}  // namespace pf::prefs
