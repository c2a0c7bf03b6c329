/*
 * Converts the loosely typed argument of a call by name into the type the target method takes.
 * Each function tries the alternatives the variant may hold, and an empty argument gives the
 * caller's default, or empty text.
 */
#include "platform/core.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace pf {

// ---- Arg ----------------------------------------------------------------------

int argInt(const Arg& a, int def) {
    if (auto p = std::get_if<int>(&a)) return *p;
    if (auto p = std::get_if<float>(&a)) return static_cast<int>(*p);
    if (auto p = std::get_if<bool>(&a)) return *p ? 1 : 0;
    if (auto p = std::get_if<std::string>(&a)) {
        int v = def;
        // Reads a leading number, so "12abc" gives 12; a leading blank or plus sign, or a value
        // too large for int, gives def.
        auto r = std::from_chars(p->data(), p->data() + p->size(), v);
        return r.ec == std::errc() ? v : def;
    }
    return def;
}
float argFloat(const Arg& a, float def) {
    if (auto p = std::get_if<float>(&a)) return *p;
    if (auto p = std::get_if<int>(&a)) return static_cast<float>(*p);
    if (auto p = std::get_if<bool>(&a)) return *p ? 1.f : 0.f;
    if (auto p = std::get_if<std::string>(&a)) {
        char* end = nullptr;
        float v = std::strtof(p->c_str(), &end);
        return end != p->c_str() ? v : def;
    }
    return def;
}
std::string argString(const Arg& a) {
    if (auto p = std::get_if<std::string>(&a)) return *p;
    if (auto p = std::get_if<int>(&a)) return std::to_string(*p);
    if (auto p = std::get_if<bool>(&a)) return *p ? "True" : "False";
    if (auto p = std::get_if<float>(&a)) {
        char buf[32];
        // Six significant digits at most: 1234567 becomes 1.23457e+06.
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*p));
        return buf;
    }
    return {};
}
bool argBool(const Arg& a, bool def) {
    if (auto p = std::get_if<bool>(&a)) return *p;
    if (auto p = std::get_if<int>(&a)) return *p != 0;
    // Other text is false, not def; def is left for a float or an empty argument.
    if (auto p = std::get_if<std::string>(&a)) return *p == "True" || *p == "true" || *p == "1";
    return def;
}

}  // namespace pf
