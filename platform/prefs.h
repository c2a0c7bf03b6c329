#pragma once
// The preference store: integers and text under string keys, kept in one SQLite
// file. Every write is committed before it returns, so a value the game wrote
// survives a crash; a write that failed returns false and logs an error line.
// A file that cannot take writes for a passing reason (a full disk, an I/O error, a
// lock) is never set aside: play goes on from a copy in memory, where writes land,
// and the file takes that copy as soon as it can (at a later write or on closing).
//
// Integers and text are separate kinds: a key holds one or the other. Reading an
// integer key that holds anything but a 32-bit integer gives the caller's default,
// logs once and writes the default back; reading a text key as text gives the
// default and changes nothing. Writing a key with the other kind replaces it.
//
// With no store open, reads give their defaults and writes fail (logged).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::prefs {

// Opens (or creates) the store at path; ":memory:" is a private in-memory store,
// and a "file:" URI is passed to SQLite as one (tests open "...?mode=ro").
// Closes any store opened before. A new store is made whole or not at all. A damaged
// or foreign file is kept aside and a fresh store made; a -wal of another database
// is kept aside and the store read without it; a store that cannot be read, or a
// folder in its place, is left as it is and the game runs without saving (each
// logged). False (and an error line) when the store cannot be made at all (its
// folder is missing); no store is open then.
bool open(const std::string& path);
void close();
bool isOpen();

int getInt(std::string_view key, int def = 0);
// The key's integer; nothing when it is missing or holds no 32-bit integer (no log
// line, nothing written).
std::optional<int> findInt(std::string_view key);
std::string getString(std::string_view key, std::string_view def = "");
bool setInt(std::string_view key, int v);
bool setString(std::string_view key, std::string_view v);
bool hasKey(std::string_view key);
bool deleteKey(std::string_view key);
void deleteAll();

// Runs writes as one transaction: either every write inside it lands or none
// does. writes returns false to give up; any failed write inside also gives up.
// Nested calls join the outer transaction.
bool writeAll(const std::function<bool()>& writes);

// Tests: fn sees the key of every write that landed (a set or deleteKey), in order;
// an empty fn stops it.
void setWriteObserver(std::function<void(std::string_view key)> fn);

// Grows with every write that landed (and when another store opens or all is
// deleted): what shows stored values reads them again when it moved.
unsigned long changeCount();

// The per-user location: $XDG_DATA_HOME/tilebloom/tilebloom/prefs.db, where an empty
// XDG_DATA_HOME means ~/.local/share; the folders are made. Empty (and an error line)
// when neither names a folder this user can write.
std::string defaultPath();

// One running copy per store: an exclusive lock on "<path>.lock", held until the process
// ends. HeldElsewhere: another process holds it. Unlocked: no lock could be taken (a
// read-only folder; a log line), so none is enforced.
enum class LockResult { Locked, HeldElsewhere, Unlocked };
LockResult lockStore(const std::string& path);

// Every key with its value, in key order (tools that look at the whole store).
struct Entry {
    std::string key;
    bool isInt = true;
    long long i = 0;
    std::string s;
};
std::vector<Entry> entries();
// For a forked copy of the process: leaves the connection to the file alone (it is the
// parent's; a child must never use it, not even to close it) and goes on with a private
// in-memory store holding `copy` (taken with entries() before the fork).
bool continueInMemory(const std::vector<Entry>& copy);

// ---- Integer arrays --------------------------------------------------------------
// Stored as text: standard padded Base64 of one type byte (1 = 32-bit integers)
// followed by each value as four little-endian bytes. Installed games hold
// values in this exact form.

enum class ArrayStatus { Ok, Corrupt, WrongType };

std::string encodeIntArray(const std::vector<int>& values);
// Strict Base64 (standard alphabet, '=' padding, nothing else). Corrupt when the
// text is not Base64 or the byte count is not 1 + 4n; WrongType when the type
// byte is not 1. out is empty unless Ok.
ArrayStatus decodeIntArray(std::string_view text, std::vector<int>& out);

// Replaces the key's value with the array.
bool setIntArray(std::string_view key, const std::vector<int>& values);
// The stored array; empty when the key is absent or its value is refused. A
// refused value logs "Corrupt preference file for <key>" or
// "<key> is not a Int32 array" and stays stored until the next write.
std::vector<int> getIntArray(std::string_view key);
// As above, but an absent key reads as defaultSize copies of defaultValue
// (nothing is written). A present key reads exactly as above, whatever its length.
std::vector<int> getIntArray(std::string_view key, int defaultSize, int defaultValue);

}  // namespace pf::prefs
