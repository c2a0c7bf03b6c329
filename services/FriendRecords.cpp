/*
 * Stores typed values under text keys and reads them back by kind, with null for a missing key or
 * another kind.
 */
#include "services/FriendRecords.h"

RawEntry& RawEntry::set(std::string key, Value v) {
    values_.insert_or_assign(std::move(key), std::move(v));
    return *this;
}

// The pointer leads into the map and must not outlive this entry.
const RawEntry::Value* RawEntry::value(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

const std::string* RawEntry::text(std::string_view key) const {
    auto v = value(key);
    return v ? std::get_if<std::string>(v) : nullptr;
}

// Nothing is converted: the text "42" gives null here, so getScoreFromEntry tries text separately.
const long long* RawEntry::number(std::string_view key) const {
    auto v = value(key);
    return v ? std::get_if<long long>(v) : nullptr;
}

const RawEntry* RawEntry::map(std::string_view key) const {
    auto v = value(key);
    if (!v) return nullptr;
    auto m = std::get_if<std::shared_ptr<const RawEntry>>(v);
    return m ? m->get() : nullptr;
}

RawEntry RawEntry::friendEntry(const std::string& id, const std::string& firstName,
                               const std::string& pictureUrl) {
    // Built from the inside out, because nested entries are read-only once stored.
    auto data = std::make_shared<RawEntry>();
    data->set("url", pictureUrl);
    auto picture = std::make_shared<RawEntry>();
    picture->set("data", std::shared_ptr<const RawEntry>(data));
    RawEntry e;
    e.set("id", id).set("first_name", firstName).set("picture", std::shared_ptr<const RawEntry>(picture));
    return e;
}
