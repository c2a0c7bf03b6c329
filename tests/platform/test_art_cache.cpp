#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/art.h"
#include "platform/art_canvas.h"

namespace {

namespace fs = std::filesystem;
using pf::art::kit::Canvas;
using pf::art::kit::Colour;
using pf::art::kit::Point;

std::atomic<int> draws{0};

// A recipe that counts its drawings; each call gives a name no other test has used (a
// recipe registered again under its old name is never read from the cache).
std::string countedRecipe(float red = 1) {
    static int serial = 0;
    std::string name = "cache_dot_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
    pf::art::addRecipe(name, {1, 1}, [red](Canvas& c) {
        ++draws;
        c.fillSolid([](Point p) { return pf::art::kit::sd::circle(p, {0, 0}, 0.4f); }, Colour{red, 0, 0, 1});
    });
    return name;
}

std::vector<fs::path> files(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    return out;
}

class ArtCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tb_art_cache_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        pf::art::useCache(dir_.string(), "v1");
        draws = 0;
    }
    void TearDown() override {
        pf::art::useCache("", "");
        pf::art::clearCache();
        fs::remove_all(dir_);
    }
    // The picture drawn afresh, then forgotten (as when a texture holds it).
    static std::vector<std::uint8_t> drawnOnce(const std::string& name) {
        auto px = pf::art::image(name).px;
        pf::art::clearCache();
        return px;
    }
    fs::path dir_;
};

TEST_F(ArtCacheTest, APictureIsDrawnOnceAndThenReadBack) {
    std::string name = countedRecipe();
    auto px = drawnOnce(name);
    ASSERT_EQ(draws, 1);
    ASSERT_EQ(files(dir_).size(), 1u);  // no temporary file is left behind
    EXPECT_EQ(pf::art::image(name).px, px);
    EXPECT_EQ(draws, 1);
    // The drawing threads read it back too.
    pf::art::clearCache();
    pf::art::drawSome({name});
    EXPECT_EQ(pf::art::image(name).px, px);
    EXPECT_EQ(draws, 1);
}

TEST_F(ArtCacheTest, ABadFileIsDrawnAgainAndWrittenOver) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file, const fs::path& other)> spoil;
    };
    const Case cases[] = {
        {"empty", [](const fs::path& f, const fs::path&) { std::ofstream(f, std::ios::trunc); }},
        {"cut short", [](const fs::path& f, const fs::path&) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"a byte too many",
         [](const fs::path& f, const fs::path&) { std::ofstream(f, std::ios::app) << 'x'; }},
        {"garbage",
         [](const fs::path& f, const fs::path&) { std::ofstream(f, std::ios::trunc) << "not a sprite"; }},
        {"another sprite's file",
         [](const fs::path& f, const fs::path& other) {
             fs::copy_file(other, f, fs::copy_options::overwrite_existing);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string other = countedRecipe(0.5f);
        drawnOnce(other);
        fs::path otherFile = files(dir_).back();
        auto before = files(dir_);
        std::string name = countedRecipe();
        auto px = drawnOnce(name);
        fs::path file;
        for (const auto& f : files(dir_))
            if (std::find(before.begin(), before.end(), f) == before.end()) file = f;
        ASSERT_FALSE(file.empty());
        c.spoil(file, otherFile);
        draws = 0;
        EXPECT_EQ(pf::art::image(name).px, px);
        EXPECT_EQ(draws, 1);
        pf::art::clearCache();
        EXPECT_EQ(pf::art::image(name).px, px);  // the file written again is good
        EXPECT_EQ(draws, 1);
        pf::art::clearCache();
    }
}

TEST_F(ArtCacheTest, AnotherVersionOrAReplacedRecipeIsDrawnAgain) {
    std::string name = countedRecipe();
    auto px = drawnOnce(name);
    pf::art::useCache(dir_.string(), "v2");
    EXPECT_EQ(pf::art::image(name).px, px);
    EXPECT_EQ(draws, 2);
    // A recipe replaced while running draws its new picture, never the kept one.
    pf::art::clearCache();
    pf::art::addRecipe(name, {1, 1}, [](Canvas& c) {
        c.fillSolid([](Point) { return -1.f; }, Colour{0, 0, 1, 1});
    });
    const auto& blue = pf::art::image(name).px;
    EXPECT_EQ(blue[(64 * 128 + 64) * 4 + 2], 255);
    EXPECT_EQ(blue[(64 * 128 + 64) * 4 + 0], 0);
}

TEST_F(ArtCacheTest, ASmallerLevelIsReadBackAloneAndEqualsTheOneMadeFromThePicture) {
    std::string name = countedRecipe();
    // Level 6 of a 128-pixel picture stops at 4 pixels (level 5); a variant has levels of its own.
    for (auto [sprite, level] : {std::pair{name, 1}, {name, 3}, {name, 6}, {name + "_hover", 2}}) {
        SCOPED_TRACE(sprite + " level " + std::to_string(level));
        pf::art::useCache("", "");
        pf::art::clearCache();
        pf::Image fresh = pf::art::mip(sprite, level);
        pf::art::useCache(dir_.string(), "v1");
        pf::art::clearCache();
        pf::art::mip(sprite, level);  // made and kept
        pf::art::clearCache();
        int before = draws;
        pf::art::drawSomeAt({{sprite, level}});
        EXPECT_FALSE(pf::art::isDrawn(sprite));  // the whole picture was not needed
        EXPECT_EQ(pf::art::pixelSize(sprite), (std::pair{128, 128}));
        const pf::Image& got = pf::art::mip(sprite, level);
        EXPECT_EQ(got.w, fresh.w);
        EXPECT_EQ(got.h, fresh.h);
        EXPECT_EQ(got.px, fresh.px);
        EXPECT_EQ(draws, before);
        // The main thread's own ask reads it back the same way.
        pf::art::clearCache();
        EXPECT_EQ(pf::art::mip(sprite, level).px, fresh.px);
        EXPECT_EQ(draws, before);
    }
}

TEST_F(ArtCacheTest, APictureRegisteredOverARecipeNeverTakesTheRecipesKeptLevels) {
    std::string name = countedRecipe();  // red
    pf::art::mip(name, 1);
    pf::art::clearCache();
    pf::Image green;
    green.w = green.h = 128;  // the recipe's own size, so its kept level would fit
    green.px.assign(128 * 128 * 4, 0);
    for (size_t i = 0; i < green.px.size(); i += 4) green.px[i + 1] = green.px[i + 3] = 255;
    pf::art::registerImage(name, green, {1, 1});
    const pf::Image& small = pf::art::mip(name, 1);
    ASSERT_EQ(small.w, 64);
    EXPECT_EQ(small.px[(32 * 64 + 32) * 4 + 0], 0);
    EXPECT_EQ(small.px[(32 * 64 + 32) * 4 + 1], 255);
}

TEST_F(ArtCacheTest, ADirectoryThatCannotBeWrittenOnlyCostsTheDrawing) {
    // A plain file where the directory should be: nothing can be made under it.
    fs::create_directories(dir_);
    fs::path blocked = dir_ / "blocked";
    std::ofstream(blocked) << "x";
    pf::art::useCache((blocked / "sprites").string(), "v1");
    std::string name = countedRecipe();
    auto px = drawnOnce(name);
    EXPECT_EQ(pf::art::image(name).px, px);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(files(dir_).size(), 1u);
}

}  // namespace
