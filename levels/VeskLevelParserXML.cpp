/*
 * Brings the level document into the shared xmlDoc and answers level and board lookups from it.
 * start() chooses between a local file, a download and the packaged copy, while loadNow() reads a
 * document at once for callers that cannot wait. A candidate is parsed and checked in a LevelFile
 * of its own and moved into xmlDoc only when taken, so a refused one leaves the current document
 * alone. The loading paths end in documentReady(), which marks the game ready and hands the level
 * count to the services. Lookups then fill the shared currentLevelVo.
 */
#include "levels/VeskLevelParserXML.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "economy/StoreManager.h"
#include "levels/LevelValidator.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/routines.h"

namespace {

// Holds the highest open level, 1 for a new player; levelsADownloadMustHold() takes one off to get
// the levels won.
constexpr const char* kLevelsUnlocked = "levelsUnlock_87";
constexpr const char* kPackagedName = "chocodata.xml";

bool fileExists(const std::string& path) {
    std::ifstream f(path);
    return f.good();
}

std::string programDir() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink() writes no terminating zero, so the returned length has to bound the string.
    std::string p(buf, static_cast<size_t>(n));
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

}  // namespace

void VeskLevelParserXML::awake() {
    // The address is a setting of the installed game; empty: the packaged copy.
    if (levelFileUrl.empty()) levelFileUrl = pf::prefs::getString(kLevelFileAddressKey, "");
    StoreManager::SetPrefs();
    int unlocked = pf::prefs::getInt(kLevelsUnlocked, 1);
    if (services.saveUserData) services.saveUserData(kLevelsUnlocked, unlocked);
}

void VeskLevelParserXML::start() {
    pf::setCurrent(mee, *this);
    // A local file takes precedence over both the packaged-copy switch and the download, and is
    // not read again once a document is loaded.
    if (!localLevelFile.empty()) {
        if (!xmlDoc.loaded()) loadNow();
    } else if (!isXMLFromResource && !downloadStarted) {
        // Once per run, even when the packaged copy was read meanwhile: a good download replaces it.
        downloadStarted = true;
        startRoutine("loadchocodata", loadchocodata());
    } else if (!xmlDoc.loaded()) {
        loadPackagedCopy();
        xmlReady();
    }
    pf::dontDestroyOnLoad(gameObject());
}

std::string VeskLevelParserXML::packagedLevelFilePath() {
    if (!packagedPath.empty()) return packagedPath;
    std::string beside = programDir() + "/assets/" + kPackagedName;
    if (fileExists(beside)) return beside;
    // This last candidate is not tested for existence; if it is absent too, loadFile() reports it.
    return std::string(TB_SOURCE_DIR) + "/assets/" + kPackagedName;
}

bool VeskLevelParserXML::loadPackagedCopy() {
    std::string path = packagedLevelFilePath();
    LevelFile file;
    std::string error;
    if (!file.loadFile(path, &error)) {
        pf::log::error("The packaged level file cannot be read: " + error);
        return false;
    }
    // The packaged copy is the last resort: its problems are logged and the
    // levels that cannot be read are refused one by one when looked up.
    auto problems = LevelValidator::validateDocument(file);
    LevelValidator::logProblems(problems, "packaged level file");
    xmlDoc = std::move(file);
    return true;
}

// The flag only picks the log wording. documentReady() is called even if the packaged copy fails
// as well, and it then logs the error unless an earlier document is still loaded.
void VeskLevelParserXML::fallBackToPackaged(const std::string& why, bool downloaded) {
    pf::log::warning(downloaded ? "Level file download failed: " + why
                                : "Level file " + localLevelFile + " refused: " + why);
    showMessage("XML from Resources");
    loadPackagedCopy();
    documentReady();
}

void VeskLevelParserXML::useFallback(const std::string& why) { fallBackToPackaged(why, true); }

// Checks run from cheap to costly: size, parsing, validation, then level count. Each refusal
// returns before xmlDoc is touched and gives its reason through why, which may be null.
// refuseWarnings also marks the text as a download: it turns on the level count check and picks
// the log label.
bool VeskLevelParserXML::acceptDownloadedText(std::string_view body, std::size_t maxBytes, std::string* why,
                                              bool refuseWarnings) {
    if (body.size() > maxBytes) {
        if (why) *why = "the level file is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    LevelFile file;
    std::string error;
    if (!file.parseText(body, &error)) {
        if (why) *why = "not a well-formed document: " + error;
        return false;
    }
    auto problems = LevelValidator::validateDocument(file);
    LevelValidator::logProblems(problems,
                                refuseWarnings ? "downloaded level file" : "level file " + localLevelFile);
    // A download is taken only without any problem; a file of one's own may carry warnings.
    if (refuseWarnings ? !problems.empty() : !LevelValidator::acceptable(problems)) {
        if (why)
            *why = std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") +
                   " in the level file (" + LevelValidator::describe(problems.front()) + ")";
        return false;
    }
    if (refuseWarnings) {
        // A download replaces the whole game: it must hold at least what the player already has.
        const int have = file.totalLevelsCount().value_or(0);
        const int need = levelsADownloadMustHold();
        if (have < need) {
            if (why)
                *why = "the level file has " + std::to_string(have) + (have == 1 ? " level" : " levels") +
                       ", fewer than the " + std::to_string(need) + " the game already has";
            return false;
        }
    }
    xmlDoc = std::move(file);
    return true;
}

int VeskLevelParserXML::levelsADownloadMustHold() {
    int packaged = 0;
    LevelFile file;
    if (file.loadFile(packagedLevelFilePath()))
        packaged = std::clamp(file.totalLevelsCount().value_or(0), 0, LevelValidator::kMaxLevels);
    // Every level the player has won; the open one after the last win may be in no file at all.
    const int won = pf::prefs::getInt(kLevelsUnlocked, 1) - 1;
    // With 500 packaged levels and level 521 open, 520 are won, so a download of 519 levels is
    // refused and one of 520 passes. The floor of 1 refuses an empty document even when the
    // packaged copy cannot be read and nothing is won.
    return std::max({packaged, won, 1});
}

bool VeskLevelParserXML::loadLocalFile() {
    std::ifstream in(localLevelFile, std::ios::binary);
    if (!in) {
        fallBackToPackaged("it cannot be opened", false);
        return xmlDoc.loaded();
    }
    // Read at most one byte past the cap, so an oversized file is refused
    // without reading it all.
    const std::size_t cap = downloadLimits.maxBytes;
    std::string body(cap + 1, '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    // A file shorter than the buffer ends the read early, and gcount() still tells how much
    // arrived. With a cap of 1000, a 300-byte file is cut to 300, while a longer one than the cap
    // leaves 1001 bytes and fails the size check.
    body.resize(static_cast<std::size_t>(in.gcount()));
    std::string why;
    if (!acceptDownloadedText(body, cap, &why, false)) {
        fallBackToPackaged(why, false);
        return xmlDoc.loaded();
    }
    pf::log::info("Level file read from " + localLevelFile);
    documentReady();
    return true;
}

// Never starts a download. A document that is loaded but not yet announced is announced here;
// otherwise the local file or the packaged copy is read before returning. The result tells whether
// any document is available, not which one.
bool VeskLevelParserXML::loadNow() {
    if (xmlDoc.loaded()) {
        if (!GameIsReadyToplay) documentReady();
        return true;
    }
    if (!localLevelFile.empty()) return loadLocalFile();
    loadPackagedCopy();
    documentReady();
    return xmlDoc.loaded();
}

pf::Routine VeskLevelParserXML::loadchocodata() {
    const std::string url = levelFileUrl;
    if (url.empty()) {
        pf::log::info("No level file address is configured; using the packaged level file");
        loadPackagedCopy();
        xmlReady();
        co_return;
    }
    // rfind() with position 0 is a prefix test. The loopback prefix ends in a colon, so that
    // address counts only with an explicit port.
    const bool loopback = allowLoopbackHttp && url.rfind("http://127.0.0.1:", 0) == 0;
    if (url.rfind("https://", 0) != 0 && !loopback) {
        useFallback("the address is not https");
        co_return;
    }
    if (!fileSource) {
        useFallback("no download service");
        co_return;
    }

    const LevelDownloadLimits limits = downloadLimits;
    // Shared with the callback because the answer may come after the guard has ended this routine;
    // the late result then still has a place to go. Only the first answer is kept.
    auto outcome = std::make_shared<std::optional<LevelDownloadResult>>();
    fileSource->get(url, limits, [outcome](LevelDownloadResult r) {
        if (!outcome->has_value()) *outcome = std::move(r);
    });
    // The source keeps its own time-outs; this guard makes sure the packaged copy
    // takes over within the total time-out, whatever the source does. Real time:
    // the network does not wait for the game clock (a headless run races ahead of it).
    const double started = pf::clock::monotonicSeconds();
    const double giveUp = limits.guardSeconds();
    // Kept in a named variable: g++ 12 destroys the captures of a lambda written
    // inside a co_await expression twice.
    std::function<bool()> answered = [outcome, started, giveUp] {
        return outcome->has_value() || pf::clock::monotonicSeconds() - started >= giveUp;
    };
    co_await pf::waitUntil(answered);

    if (!outcome->has_value()) {
        useFallback("no answer in time");
        co_return;
    }
    const LevelDownloadResult& r = **outcome;
    // The two tests split failures by kind: a time-out arrives with ok false and its own error
    // text, while NetLevelFileSource reports a 404 as ok, so the status test below has to catch
    // it.
    if (!r.ok) {
        useFallback(r.error.empty() ? "request failed" : r.error);
        co_return;
    }
    if (r.status != 200) {
        useFallback("HTTP status " + std::to_string(r.status));
        co_return;
    }
    std::string why;
    if (!acceptDownloadedText(r.body, limits.maxBytes, &why)) {
        useFallback(why);
        co_return;
    }
    xmlReady();
    pf::log::info("XML loaded allboards found=" + std::to_string(xmlDoc.boardsAttribute()));
}

void VeskLevelParserXML::xmlReady() { documentReady(); }

// Can run more than once in a run, as when a download replaces a packaged copy that loadNow() had
// already announced, so the receiver of levelCountReady must cope with a repeated count.
void VeskLevelParserXML::documentReady() {
    if (!xmlDoc.loaded()) {
        pf::log::error("No level file could be loaded; levels cannot be opened");
        return;
    }
    GameIsReadyToplay = true;
    currentLevelVo.totalAvailbleLevels = xmlDoc.countAvailableLevels(currentLevelVo.totalAvailbleLevels);
    auto count = xmlDoc.totalLevelsCount();
    int n = count.value_or(0);
    // A missing, negative or too large count is published as 0: 9999 passes, 10000 does not. The
    // game still counts as ready.
    if (!count || n < 0 || n > LevelValidator::kMaxLevels) {
        pf::log::error("The level file's level count is unusable; no levels are shown");
        n = 0;
    }
    if (services.levelCountReady) services.levelCountReady(n);
}

void VeskLevelParserXML::countLevels() {
    currentLevelVo.totalAvailbleLevels = xmlDoc.countAvailableLevels(currentLevelVo.totalAvailbleLevels);
    getTotalLevels();
}

// Publishes the count under the same limits as documentReady(), so a change to those limits has to
// be made in both.
void VeskLevelParserXML::getTotalLevels() {
    auto count = xmlDoc.totalLevelsCount();
    int n = count.value_or(0);
    if (!count || n < 0 || n > LevelValidator::kMaxLevels) {
        pf::log::error("The level file's level count is unusable; no levels are shown");
        n = 0;
    }
    if (services.levelCountReady) services.levelCountReady(n);
}

void VeskLevelParserXML::getMyLevelDataByIndex(int ind) {
    if (!xmlDoc.loaded()) return;
    std::string why;
    if (!xmlDoc.lookupLevel(ind, currentLevelVo, &why)) {
        pf::log::error("Level lookup refused: " + why);
        showMessage("Level data error in lv" + std::to_string(ind));
    }
}

// The argument is ignored: the level comes from the services, or from currentLevel without them.
// Callers rely on the order of the four lists: panel codes, panel strengths, preset specials,
// preset colours. An empty result means that no board could be read.
std::vector<std::vector<int>> VeskLevelParserXML::getMyBoardColumnsData(int /*levelNumber*/) {
    if (!xmlDoc.loaded()) return {};
    const int n = services.levelNumberSource ? services.levelNumberSource() : currentLevel;
    std::string message, colours;
    auto lists = xmlDoc.readBoard(n, currentLevelVo, &message, &colours);
    if (!lists) {
        if (!message.empty()) showMessage(message);
        return {};
    }
    // Without help on the level, pcolors keeps the value of an earlier board.
    if (currentLevelVo.showhelp != 0) pcolors = colours;
    return {(*lists)[kPanelCodes], (*lists)[kPanelStrengths], (*lists)[kPresetSpecials],
            (*lists)[kPresetColours]};
}

void VeskLevelParserXML::showMessage(const std::string& str) {
    pf::Ref<pf::GameObject> label = pf::find("messageTxt");
    if (!label) return;
    if (auto text = label->getComponent<pf::TextLabel>()) text->text = str;
    if (mee) {
        // Dropping the pending call restarts the 4 seconds: a message at second 0 followed by
        // another at second 3 is cleared at second 7, not 4. Without a current parser the text
        // stays until it is replaced.
        mee->cancelInvoke("hidemsg");
        mee->invoke("hidemsg", 4.0f);
    }
}

void VeskLevelParserXML::hidemsg() {
    pf::Ref<pf::GameObject> label = pf::find("messageTxt");
    if (!label) return;
    if (auto text = label->getComponent<pf::TextLabel>()) text->text.clear();
}

void VeskLevelParserXML::resetStatics() {
    mee = {};
    Dummies_ShowHelp = true;
    GameIsReadyToplay = false;
    pcolors = "null";
    currentLevelVo = LevelVO{};
    xmlDoc = LevelFile{};
    fileSource = {};
    downloadLimits = LevelDownloadLimits{};
    packagedPath = std::string{};
    localLevelFile = std::string{};
    allowLoopbackHttp = false;
    // Lets the next start() launch a download again.
    downloadStarted = false;
    services = {};
}
