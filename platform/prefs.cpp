#include "platform/prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/log.h"

static_assert(sizeof(int) == 4, "the stored integer arrays hold 32-bit values");

namespace pf::prefs {
namespace {

// One row per key; kind tells which column holds the value.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    int txDepth = 0;
    bool txFailed = false;
    std::string name;                               // the file, for log lines
    std::set<std::string, std::less<>> failedKeys;  // writes that failed, logged once each
};
Store g;
std::function<void(std::string_view)> g_observer;

void observed(std::string_view key) {
    if (g_observer) g_observer(key);
}

void finalizeAll() {
    for (sqlite3_stmt** s : {&g.get, &g.put, &g.del}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

std::string dbError() { return g.db ? sqlite3_errmsg(g.db) : "no store open"; }

bool exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(g.db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        log::error(std::string("prefs: ") + sql + ": " + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

void bindKey(sqlite3_stmt* s, int idx, std::string_view key) {
    sqlite3_bind_text(s, idx, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

struct Value {
    int kind;
    int64_t i;
    std::string s;
    bool isNull = false;  // the integer column holds NULL
};

std::optional<Value> lookup(std::string_view key) {
    if (!g.db) return std::nullopt;
    sqlite3_stmt* s = g.get;
    sqlite3_reset(s);
    bindKey(s, 1, key);
    std::optional<Value> out;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        Value v{sqlite3_column_int(s, 0),
                sqlite3_column_int64(s, 1),
                {},
                sqlite3_column_type(s, 1) == SQLITE_NULL};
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

bool put(std::string_view key, int kind, int64_t i, std::string_view text) {
    if (!g.db) return writeFailed("writing", key);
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
    if (rc != SQLITE_DONE) return writeFailed("writing", key);
    observed(key);
    return true;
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

// Writable when the file (if any) and its folder are (the journal lives beside it),
// going by their permission bits too, so a read-only store stays untouched even for root.
bool writableEntry(const std::string& p) {
    struct stat st {};
    return ::access(p.c_str(), W_OK) == 0 && ::stat(p.c_str(), &st) == 0 &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}
bool writable(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    return writableEntry(dir) && (!fileExists(path) || writableEntry(path));
}

// Our table, or none yet; anything else is someone else's file. Reads only.
// Empty when the file is fine, else why it is not.
std::string schemaProblem(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    std::string problem;
    int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW)
        problem = sqlite3_errmsg(db);
    else if (const unsigned char* t = sqlite3_column_text(st, 0);
             !t || std::string_view(reinterpret_cast<const char*>(t)) != "ok")
        problem = "it is damaged";
    sqlite3_finalize(st);
    if (!problem.empty()) return problem;
    int tables = 0;
    bool ours = false;
    if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table'", -1, &st,
                           nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++tables;
        const auto* name = sqlite3_column_text(st, 0);
        ours = ours || (name && std::string_view(reinterpret_cast<const char*>(name)) == "prefs");
    }
    if (rc != SQLITE_DONE) problem = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (!problem.empty()) return problem;
    if (tables == 0) return {};
    if (tables != 1 || !ours) return "it holds other tables";
    const char* cols[] = {"key", "kind", "ival", "sval"};
    int n = 0;
    sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* c = sqlite3_column_text(st, 1);
        if (n >= 4 || !c || std::string_view(reinterpret_cast<const char*>(c)) != cols[n])
            problem = "its table has other columns";
        ++n;
    }
    sqlite3_finalize(st);
    if (problem.empty() && n != 4) problem = "its table has other columns";
    return problem;
}

// Moves a damaged or foreign file aside (never deleted) so a fresh store can be made.
bool moveAside(const std::string& path, const std::string& why) {
    std::string aside = path + ".unreadable";
    for (int i = 2; fileExists(aside); ++i) aside = path + ".unreadable-" + std::to_string(i);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log::error("prefs: \"" + path + "\" cannot be used (" + why + ") and cannot be moved aside");
        return false;
    }
    for (const char* side : {"-wal", "-shm"})
        if (fileExists(path + side)) std::rename((path + side).c_str(), (aside + side).c_str());
    log::error("prefs: \"" + path + "\" cannot be used (" + why + "); kept as \"" + aside +
               "\", a fresh store is made");
    return true;
}

bool openHandle(const std::string& name, int flags) {
    int rc = sqlite3_open_v2(name.c_str(), &g.db, flags, nullptr);
    if (rc == SQLITE_OK) return true;
    log::error("prefs: cannot open \"" + name + "\": " + (g.db ? sqlite3_errmsg(g.db) : sqlite3_errstr(rc)));
    if (g.db) sqlite3_close(g.db);
    g.db = nullptr;
    return false;
}

}  // namespace

bool open(const std::string& path) {
    close();
    g.name = path;
    const bool plain = !isUriOrMemory(path);
    bool readOnly = false;
    if (plain && fileExists(path)) {
        // Look before changing anything: a foreign or damaged file is left as it is.
        const bool canWrite = writable(path);
        if (!openHandle("file:" + path + (canWrite ? "?mode=ro" : "?mode=ro&immutable=1"),
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI))
            return false;
        const std::string problem = schemaProblem(g.db);
        sqlite3_close(g.db);
        g.db = nullptr;
        if (!problem.empty()) {
            if (!canWrite) {
                log::error("prefs: \"" + path + "\" cannot be used (" + problem +
                           ") and its folder is read-only");
                close();
                return false;
            }
            if (!moveAside(path, problem)) {
                close();
                return false;
            }
        } else if (!canWrite) {
            readOnly = true;
        }
    }
    if (readOnly) {
        if (!openHandle("file:" + path + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
            close();
            return false;
        }
        log::warning("prefs: \"" + path + "\" is read-only: progress is read but not kept");
    } else if (!openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI)) {
        close();
        return false;
    }
    sqlite3_busy_timeout(g.db, 2000);
    readOnly = sqlite3_db_readonly(g.db, "main") == 1;
    if (!readOnly) {
        // WAL with a full sync: a write that returned has reached the disk.
        // (An in-memory store keeps its own journal mode.)
        sqlite3_exec(g.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(g.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (!exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                  "kind INTEGER NOT NULL, ival INTEGER, sval TEXT)")) {
            close();
            return false;
        }
    }
    const char* sql[] = {
        "SELECT kind, ival, sval FROM prefs WHERE key = ?1",
        "INSERT INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval",
        "DELETE FROM prefs WHERE key = ?1",
    };
    sqlite3_stmt** stmts[] = {&g.get, &g.put, &g.del};
    for (int i = 0; i < 3; ++i) {
        if (sqlite3_prepare_v3(g.db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, stmts[i], nullptr) != SQLITE_OK) {
            log::error("prefs: cannot use \"" + path + "\": " + sqlite3_errmsg(g.db));
            close();
            return false;
        }
    }
    return true;
}

void close() {
    finalizeAll();
    if (g.db) sqlite3_close(g.db);
    g = Store{};
}

bool isOpen() { return g.db != nullptr; }

int getInt(std::string_view key, int def) {
    auto v = lookup(key);
    if (!v) return def;
    // Text, NULL or a number past 32 bits is no integer of ours: the default, said once per read.
    if (v->kind != kKindInt || v->isNull || v->i < INT32_MIN || v->i > INT32_MAX) {
        log::warning("prefs: \"" + std::string(key) + "\" holds no integer; reading " + std::to_string(def));
        return def;
    }
    return static_cast<int>(v->i);
}

std::optional<int> findInt(std::string_view key) {
    auto v = lookup(key);
    if (!v || v->kind != kKindInt || v->isNull || v->i < INT32_MIN || v->i > INT32_MAX) return std::nullopt;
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
    if (!g.db) return writeFailed("deleting", key);
    sqlite3_reset(g.del);
    bindKey(g.del, 1, key);
    int rc = sqlite3_step(g.del);
    sqlite3_reset(g.del);
    sqlite3_clear_bindings(g.del);
    if (rc != SQLITE_DONE) return writeFailed("deleting", key);
    observed(key);
    return true;
}

void deleteAll() {
    if (!g.db) {
        log::error("prefs: deleting every key failed: no store open");
        return;
    }
    exec("DELETE FROM prefs");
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
    if (!exec("BEGIN IMMEDIATE")) return false;
    g.txDepth = 1;
    g.txFailed = false;
    bool ok = writes();
    g.txDepth = 0;
    if (ok && !g.txFailed && exec("COMMIT")) return true;
    exec("ROLLBACK");
    log::error("prefs: a group of writes was undone");
    return false;
}

void setWriteObserver(std::function<void(std::string_view key)> fn) { g_observer = std::move(fn); }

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
