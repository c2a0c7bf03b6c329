/*
 * Turns sprite names into pictures. A name leads to a drawing recipe, a registered picture, or a
 * tinted variant of a recipe's sprite; image() makes the full picture on first request and mip()
 * its halved levels, both kept in the shared Library. render() and mip() try the files of the
 * picture cache before drawing, once useCache() has set a folder. The draw functions fill the
 * Library ahead of time on worker threads, which only render or read files: the Library itself has
 * no lock and is changed on the calling thread.
 */
#include "platform/art.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <unordered_map>

#include "platform/art_canvas.h"
#include "platform/log.h"
#include "platform/render.h"

namespace pf::art {
namespace {

struct Entry {
    Vec2 size{1, 1};
    Recipe draw;
    bool cacheable = true;  // a recipe replaced while running is never read from the cache
};

struct Drawn {
    Image image;              // empty while only smaller levels are held (read from the cache)
    // Level n sits at index n - 1; level 0 is the image itself.
    std::vector<Image> mips;  // level 1, 2, ...; an empty one is not made yet
};

struct Library {
    std::map<std::string, Entry, std::less<>> catalog;
    std::unordered_map<std::string, Drawn> drawn;
    // Names given by registerImage(). Their pixels exist only in drawn, so release() and
    // clearCache() must leave them there.
    std::unordered_map<std::string, Vec2> registeredSize;
    std::unordered_map<std::string, int> versions;  // bumped when a drawn sprite is replaced
    std::set<std::string, std::less<>> warned;
    int changes = 0;  // bumped when any sprite's look changes
};
Library& lib() {
    static Library l;
    return l;
}

const char* kSuffixes[] = {"_hover", "_pressed", "_disabled"};

// Splits "name_hover" into ("name", "_hover") when the base is in the catalogue.
bool splitSuffix(std::string_view name, std::string_view& base, std::string_view& suffix) {
    // The base must be a recipe in the catalogue, and at least one character long. On false the
    // two outputs may still have been written, so callers use them only on true.
    for (const char* s : kSuffixes) {
        std::string_view sv(s);
        if (name.size() > sv.size() && name.substr(name.size() - sv.size()) == sv) {
            base = name.substr(0, name.size() - sv.size());
            suffix = sv;
            return lib().catalog.count(base) > 0;
        }
    }
    return false;
}

// Large sprites get fewer pixels per unit so that the longer side fits kMaxPixels, but never fewer
// than 16, so a huge one can still go over that limit. The 0.01 avoids dividing by a zero size.
float ppuFor(Vec2 size) {
    float m = std::max(size.x, size.y);
    return std::max(16.f, std::min(kPixelsPerUnit, static_cast<float>(kMaxPixels) / std::max(0.01f, m)));
}

std::pair<int, int> pixelsFor(Vec2 s) {
    float ppu = ppuFor(s);
    return {std::max(1, static_cast<int>(std::lround(s.x * ppu))),
            std::max(1, static_cast<int>(std::lround(s.y * ppu)))};
}

// ---- the picture cache ----
// One file per sprite: a header naming what it holds, then the RGBA bytes.

constexpr char kMagic[8] = {'T', 'B', 'S', 'P', 'R', 'I', 'T', 'E'};
// Part of the header, so raising it makes files in an older layout fail the comparison and be
// drawn again.
constexpr std::uint32_t kFormat = 1;

// The flag and the counter are atomic because several drawing threads may write files at once. An
// empty dir means that no files are used.
struct Cache {
    std::string dir, version;  // version: the game's and the font's
    std::atomic<bool> warned{false};
    std::atomic<unsigned> temp{0};
};
Cache& cache() {
    static Cache c;
    return c;
}

std::string cachePath(const Cache& c, std::string_view name) {
    // The hash only picks the file. Two names with the same hash would share it, but the header
    // holds the full name, so the wrong one is refused and drawn instead. The version is not part
    // of the path, so a newer picture overwrites the older file.
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a: a stable short file name
    for (char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return c.dir + "/" + hex + ".sprite";
}

std::string header(const Cache& c, std::string_view name, Vec2 size, int w, int h) {
    std::string out(kMagic, sizeof kMagic);
    auto put = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    auto putText = [&](std::string_view t) {
        // The length goes first so that the version and name cannot run into each other: "ab" and
        // "c" differ from "a" and "bc".
        auto n = static_cast<std::uint32_t>(t.size());
        put(&n, 4);
        put(t.data(), t.size());
    };
    put(&kFormat, 4);
    putText(c.version);
    putText(name);
    put(&size.x, 4);
    put(&size.y, 4);
    put(&w, 4);
    put(&h, 4);
    return out;
}

// Plain stdio: these run on the drawing threads.
bool readCached(std::string_view name, Vec2 size, int w, int h, Image& out) {
    const Cache& c = cache();
    if (c.dir.empty()) return false;
    std::string want = header(c, name, size, w, h);
    std::FILE* f = std::fopen(cachePath(c, name).c_str(), "rb");
    if (!f) return false;
    std::string got(want.size(), '\0');
    Image img;
    img.w = w;
    img.h = h;
    img.px.resize(static_cast<size_t>(w) * h * 4);
    // The header must match byte for byte and the file must end right after the pixels, so a
    // short, long or outdated file counts as missing. The output is touched only on success, and
    // mip() relies on its slot staying empty otherwise.
    bool ok = std::fread(got.data(), 1, got.size(), f) == got.size() && got == want &&
              std::fread(img.px.data(), 1, img.px.size(), f) == img.px.size() && std::fgetc(f) == EOF;
    std::fclose(f);
    if (ok) out = std::move(img);
    return ok;
}

void writeCached(std::string_view name, Vec2 size, const Image& img) {
    Cache& c = cache();
    if (c.dir.empty()) return;
    std::string path = cachePath(c, name);
    // Process id and counter keep two running games, or two threads, from writing the same
    // temporary file.
    std::string temp = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(c.temp++);
    std::string head = header(c, name, size, img.w, img.h);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(img.px.data(), 1, img.px.size(), f) == img.px.size();
    // Buffered bytes may fail to reach the disk as late as the close, so its result counts too.
    if (f) ok = std::fclose(f) == 0 && ok;
    // Renamed into place whole, so a reader never sees half a file.
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        // The exchange lets only the first failing thread log; useCache() arms the warning again.
        if (!c.warned.exchange(true))
            log::warning("cannot keep drawn sprites in " + c.dir + "; they are drawn at every start");
    }
}

Image render(std::string_view name, const Entry& e) {
    Image img;
    auto [w, h] = pixelsFor(e.size);
    // The size is worked out before drawing to check the file, while writeCached() stores the size
    // the canvas really made. The two must agree, or the file would be refused at the next start.
    if (e.cacheable && readCached(name, e.size, w, h, img)) return img;
    kit::Canvas c(e.size, ppuFor(e.size));
    e.draw(c);
    img = c.toImage();
    if (e.cacheable) writeCached(name, e.size, img);
    return img;
}

Image placeholder() {
    // Magenta and black checks with a white rim: impossible to miss.
    Image img;
    img.w = img.h = 64;
    img.px.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &img.px[(static_cast<size_t>(y) * 64 + x) * 4];
            // The rim is 3 pixels wide on each side (0 to 2 and 61 to 63), and the checks are 16
            // pixels wide.
            bool rim = x < 3 || y < 3 || x > 60 || y > 60;
            bool check = ((x / 16) + (y / 16)) % 2 == 0;
            p[0] = rim ? 255 : (check ? 255 : 20);
            p[1] = rim ? 255 : (check ? 0 : 20);
            p[2] = rim ? 255 : (check ? 220 : 20);
            p[3] = 255;
        }
    return img;
}

// Averages 2 x 2 blocks with colours weighted by alpha, so clear pixels do not darken the edges.
// One opaque pixel of value 255 beside three clear ones gives colour 255 with alpha 64, not colour
// 64.
Image half(const Image& src) {
    Image out;
    out.w = std::max(1, src.w / 2);
    out.h = std::max(1, src.h / 2);
    out.px.resize(static_cast<size_t>(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // The clamp matters when a side is a single pixel: that pixel is then read twice.
                // On other odd sides the last row or column is left out.
                int sx = std::min(src.w - 1, 2 * x + (k & 1)), sy = std::min(src.h - 1, 2 * y + (k >> 1));
                const std::uint8_t* p = &src.px[(static_cast<size_t>(sy) * src.w + sx) * 4];
                float a = p[3] / 255.f;
                for (int c = 0; c < 3; ++c) acc[c] += p[c] * a;
                acc[3] += a;
            }
            std::uint8_t* o = &out.px[(static_cast<size_t>(y) * out.w + x) * 4];
            for (int c = 0; c < 3; ++c)
                o[c] =
                    acc[3] > 0 ? static_cast<std::uint8_t>(std::lround(std::min(255.f, acc[c] / acc[3]))) : 0;
            o[3] = static_cast<std::uint8_t>(std::lround(acc[3] / 4 * 255));
        }
    return out;
}

// Alpha is kept and only the colours change. A channel of 100 becomes 134 for hover, moved 22
// percent towards white, and 78 for pressed; any other suffix gives a grey made from the pixel's
// brightness.
Image variant(const Image& src, std::string_view suffix) {
    Image img = src;
    for (size_t k = 0; k < img.px.size(); k += 4) {
        float c[3] = {img.px[k] / 255.f, img.px[k + 1] / 255.f, img.px[k + 2] / 255.f};
        float l = 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
        for (float& v : c) {
            if (suffix == "_hover")
                v = v + (1 - v) * 0.22f;
            else if (suffix == "_pressed")
                v = v * 0.78f;
            else
                v = l * 0.85f + 0.1f;
        }
        for (int i = 0; i < 3; ++i)
            img.px[k + i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.f, 1.f) * 255));
    }
    return img;
}

// The level mip() gives when asked for `level` of a w x h picture, and its size:
// halving stops below 8 pixels.
struct Level {
    int level = 0, w = 0, h = 0;
};
// A 100 x 20 picture asked for level 5 gives 50 x 10, then 25 x 5, and stops at level 2. The
// halving must match half(), because cached levels are checked against these sizes.
Level levelFor(int w, int h, int level) {
    Level out{0, w, h};
    while (out.level < level && out.w >= 8 && out.h >= 8) {
        out.w = std::max(1, out.w / 2);
        out.h = std::max(1, out.h / 2);
        ++out.level;
    }
    return out;
}

// The recipe behind a name whose smaller levels may be kept in the cache (a recipe's own
// picture or a suffix variant of it), or null.
const Entry* cachedRecipe(std::string_view name) {
    Library& l = lib();
    std::string_view base = name, suffix;
    auto it = l.catalog.find(name);
    if (it == l.catalog.end()) {
        if (!splitSuffix(name, base, suffix)) return nullptr;
        it = l.catalog.find(base);
    }
    // A registered picture stands in for its recipe.
    if (l.registeredSize.count(std::string(name)) || l.registeredSize.count(std::string(base)))
        return nullptr;
    return it->second.cacheable ? &it->second : nullptr;
}

// Levels count from 1 here: level 0 would index before the list, so callers handle it first.
bool holds(const Drawn& d, size_t level) { return d.mips.size() >= level && !d.mips[level - 1].empty(); }
Image& levelSlot(Drawn& d, size_t level) {
    // Growing the list may move its images, so a reference to one level of a sprite may not
    // survive the adding of a higher one.
    if (d.mips.size() < level) d.mips.resize(level);
    return d.mips[level - 1];
}

// The number keeps the file of a level apart from that of the full picture, as in "name#2".
std::string levelKey(std::string_view name, int level) {
    return std::string(name) + "#" + std::to_string(level);
}

// Runs fn(0 .. n-1) on up to 16 worker threads.
template <class Fn>
void onWorkers(size_t n, Fn fn) {
    // hardware_concurrency() may report 0, hence the floor of one worker; with n = 0 that worker
    // ends at once.
    unsigned count =
        std::max(1u, std::min({16u, std::thread::hardware_concurrency(), static_cast<unsigned>(n)}));
    std::vector<std::thread> workers;
    std::atomic<size_t> next{0};
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&] {
            // The shared counter hands out each index once, so fn needs no lock as long as it
            // writes only to its own element. It must not throw, since an exception leaving a
            // thread ends the program.
            for (size_t i = next++; i < n; i = next++) fn(i);
        });
    for (auto& t : workers) t.join();
}

}  // namespace

bool known(std::string_view name) {
    Library& l = lib();
    std::string_view b, s;
    return l.catalog.count(name) > 0 || l.registeredSize.count(std::string(name)) > 0 ||
           splitSuffix(name, b, s);
}

Vec2 size(std::string_view name) {
    Library& l = lib();
    // A registered picture's size wins over that of a recipe with the same name.
    if (auto it = l.registeredSize.find(std::string(name)); it != l.registeredSize.end()) return it->second;
    if (auto it = l.catalog.find(name); it != l.catalog.end()) return it->second.size;
    std::string_view b, s;
    if (splitSuffix(name, b, s)) return l.catalog.find(b)->second.size;
    return {1, 1};
}

// The reference stays good until the sprite is released, replaced or cleared: adding others to the
// map does not move it.
const Image& image(std::string_view name) {
    Library& l = lib();
    std::string key(name);
    if (auto it = l.drawn.find(key); it != l.drawn.end() && !it->second.image.empty())
        return it->second.image;
    Drawn d;
    std::string_view base, suffix;
    if (auto it = l.catalog.find(name); it != l.catalog.end()) {
        d.image = render(it->first, it->second);
    } else if (splitSuffix(name, base, suffix)) {
        // Goes through image() so that the base is drawn and kept as well, and a picture
        // registered over the recipe is the one that gets tinted.
        d.image = variant(image(base), suffix);
    } else {
        // One warning per name, however often it is asked for. The placeholder is stored like a
        // drawn picture, and addRecipe() drops it when a recipe for the name arrives.
        if (l.warned.insert(key).second)
            log::warning("sprite \"" + key + "\" is not in the art library; drawn as a placeholder");
        d.image = placeholder();
    }
    Image& slot = l.drawn[key].image;  // levels read before stay
    slot = std::move(d.image);
    return slot;
}

const Image& mip(std::string_view name, int level) {
    // For a recipe not drawn yet the size is calculated, so a level found on disk spares drawing
    // the full picture.
    auto [bw, bh] = pixelSize(name);
    Level want = levelFor(bw, bh, level);
    if (want.level == 0) return image(name);
    auto k = static_cast<size_t>(want.level);
    Drawn& d = lib().drawn[std::string(name)];  // the map's nodes stay put
    if (holds(d, k)) return d.mips[k - 1];
    Image& slot = levelSlot(d, k);
    const Entry* recipe = cachedRecipe(name);
    if (recipe && readCached(levelKey(name, want.level), recipe->size, want.w, want.h, slot)) return slot;
    // Each level from the one above it, kept for next time.
    const Image& base = image(name);
    // Fills in the gaps on the way down: asked for level 3 with only level 1 held, it makes 2 from
    // 1 and then 3 from 2.
    for (size_t i = 0; i < k; ++i) {
        if (!d.mips[i].empty()) continue;
        d.mips[i] = half(i == 0 ? base : d.mips[i - 1]);
        if (recipe) writeCached(levelKey(name, static_cast<int>(i) + 1), recipe->size, d.mips[i]);
    }
    return d.mips[k - 1];
}

int version(std::string_view name) {
    auto& versions = lib().versions;
    auto it = versions.find(std::string(name));
    return it == versions.end() ? 0 : it->second;
}

namespace {

// Draws the recipes not drawn yet, on worker threads.
void drawRecipes(std::vector<std::pair<const std::string*, const Entry*>> jobs) {
    Library& l = lib();
    if (jobs.empty()) return;
    // Largest first, so no worker is left with a big one at the end.
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return a.second->size.x * a.second->size.y > b.second->size.x * b.second->size.y;
    });
    // Each worker fills its own element. The results move into the Library only after the workers
    // have joined, and smaller levels already held stay in place.
    std::vector<Image> out(jobs.size());
    onWorkers(jobs.size(), [&](size_t i) { out[i] = render(*jobs[i].first, *jobs[i].second); });
    for (size_t i = 0; i < jobs.size(); ++i) l.drawn[*jobs[i].first].image = std::move(out[i]);
}

}  // namespace

void drawAll() {
    Library& l = lib();
    // Drawing is pure and runs on worker threads (font calls take the font lock).
    std::vector<std::pair<const std::string*, const Entry*>> jobs;
    for (auto& [name, e] : l.catalog)
        if (!isDrawn(name)) jobs.emplace_back(&name, &e);
    drawRecipes(std::move(jobs));
}

bool isDrawn(std::string_view name) {
    auto& drawn = lib().drawn;
    auto it = drawn.find(std::string(name));
    // An entry may hold only smaller levels read from the cache; that does not count as drawn.
    return it != drawn.end() && !it->second.image.empty();
}

std::pair<int, int> pixelSize(std::string_view name) {
    Library& l = lib();
    if (auto it = l.drawn.find(std::string(name)); it != l.drawn.end() && !it->second.image.empty())
        return {it->second.image.w, it->second.image.h};
    std::string_view base = name, suffix;
    // The size of the placeholder that image() would make for an unknown name.
    if (l.catalog.find(name) == l.catalog.end() && !splitSuffix(name, base, suffix)) return {64, 64};
    return pixelsFor(l.catalog.find(base)->second.size);
}

void release(std::string_view name) {
    Library& l = lib();
    std::string base(name);
    if (l.registeredSize.count(base) || !l.catalog.count(base)) return;  // pictures cannot be drawn again
    // The smaller levels go with their pictures. The look is unchanged, so no version is bumped,
    // and the next request makes the picture again.
    for (const std::string& n : {base, base + "_hover", base + "_pressed", base + "_disabled"})
        l.drawn.erase(n);
}

int changes() { return lib().changes; }

void drawSome(const std::vector<std::string>& names) {
    Library& l = lib();
    std::vector<std::pair<const std::string*, const Entry*>> jobs;
    std::set<std::string_view> queued;
    auto queue = [&](std::string_view n) {
        auto it = l.catalog.find(n);
        // Several names can lead to one recipe, for instance a base and its hover variant; it is
        // queued once. The views point at the catalogue's own keys, which outlive the set.
        if (it == l.catalog.end() || isDrawn(it->first) || !queued.insert(it->first).second) return;
        jobs.emplace_back(&it->first, &it->second);
    };
    for (const auto& n : names) {
        std::string_view base, suffix;
        queue(splitSuffix(n, base, suffix) ? base : std::string_view(n));
    }
    drawRecipes(std::move(jobs));
    for (const auto& n : names) image(n);  // variants and placeholders
}

// Loads only the smaller levels asked for, from files and in parallel, without drawing the full
// pictures. Names that have no usable file, or that need full size, are gathered in whole and
// passed to drawSome() at the end.
void drawSomeAt(const std::vector<std::pair<std::string, int>>& wanted) {
    Library& l = lib();
    struct Job {
        std::string name;
        const Entry* recipe;
        Level level;
        Image img;
        bool read = false;
    };
    std::vector<Job> jobs;
    std::vector<std::string> whole;
    std::set<std::pair<std::string_view, int>> queued;
    for (const auto& [name, level] : wanted) {
        const Entry* recipe = cachedRecipe(name);
        auto [bw, bh] = pixelSize(name);
        Level lv = levelFor(bw, bh, level);
        // Such names cannot be served from a level's file: no recipe that may be cached, a picture
        // wanted at full size or too small to halve, or no cache folder.
        if (!recipe || lv.level == 0 || cache().dir.empty()) {
            whole.push_back(name);
            continue;
        }
        auto it = l.drawn.find(name);
        if (it != l.drawn.end() && holds(it->second, static_cast<size_t>(lv.level))) continue;
        if (queued.insert({name, lv.level}).second) jobs.push_back({name, recipe, lv, {}});
    }
    onWorkers(jobs.size(), [&](size_t i) {
        Job& j = jobs[i];
        j.read = readCached(levelKey(j.name, j.level.level), j.recipe->size, j.level.w, j.level.h, j.img);
    });
    for (Job& j : jobs) {
        if (!j.read) {
            whole.push_back(j.name);  // its levels are made from it when asked for
            continue;
        }
        // Back on the calling thread, where the Library may be changed.
        levelSlot(l.drawn[j.name], static_cast<size_t>(j.level.level)) = std::move(j.img);
    }
    if (!whole.empty()) drawSome(whole);
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& [name, e] : lib().catalog) out.push_back(name);
    return out;
}

void addRecipe(const std::string& name, Vec2 worldSize, Recipe draw) {
    Library& l = lib();
    l.registeredSize.erase(name);
    bool replaced = l.catalog.count(name) > 0;
    // A new name may use the cache; a replaced one may not, since its file could still show the
    // earlier recipe under the same version. A recipe whose drawing changes between builds
    // therefore needs a new version passed to useCache(), or the old file is read.
    l.catalog[name] = Entry{worldSize, std::move(draw), !replaced};
    // A replaced sprite that was drawn already is drawn again, its variants too.
    for (const std::string& n : {name, name + "_hover", name + "_pressed", name + "_disabled"})
        if (l.drawn.erase(n) > 0) ++l.versions[n];
    ++l.changes;
}

void registerImage(const std::string& name, Image img, Vec2 worldSize) {
    Library& l = lib();
    ++l.versions[name];
    ++l.changes;
    l.registeredSize[name] = worldSize;
    // Starts with an empty level list, so levels halved from an earlier picture are not mixed with
    // the new one.
    l.drawn[name] = Drawn{std::move(img), {}};
}

void useCache(const std::string& dir, const std::string& version) {
    Cache& c = cache();
    // The folder is set last, so caching stays off while the version text is put together, and an
    // empty dir leaves it off.
    c.dir.clear();
    c.warned = false;
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);  // a failure shows when the first file is written
    // Words are drawn with the font: another font file draws other pictures.
    std::string font;
    if (text::init()) {
        // Path, file size and change time together stand for the font, so a file swapped under the
        // same path also counts as new.
        font = text::fontPath();
        auto bytes = std::filesystem::file_size(font, ec);
        auto when = std::filesystem::last_write_time(font, ec);
        font += "|" + std::to_string(ec ? 0 : bytes) + "|" +
                std::to_string(ec ? 0 : when.time_since_epoch().count());
    }
    c.version = version + "|" + font;
    c.dir = dir;
}

std::string defaultCacheDir(std::string_view app) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored in favour of HOME. With neither usable the result is
    // empty, which useCache() takes as no cache.
    if (xdg && *xdg == '/') return std::string(xdg) + "/" + std::string(app);
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cache/" + std::string(app);
    return {};
}

void install() {
    // Lets the renderer learn a sprite's size by name without drawing it.
    setSpriteSizeProvider([](std::string_view n) { return size(n); });
}

void clearCache() {
    Library& l = lib();
    std::unordered_map<std::string, Drawn> keep;
    // Clears memory only; the files stay. Registered pictures are moved to the new map, so
    // references handed out earlier by image() or mip() end here, even for those.
    for (auto& [name, d] : l.drawn)
        if (l.registeredSize.count(name)) keep.emplace(name, std::move(d));
    l.drawn = std::move(keep);
}

}  // namespace pf::art
