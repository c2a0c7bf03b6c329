#pragma once
// The level data holder: obtains the level file once per run (a download from
// the configured address, or the packaged copy), keeps it for the run, and
// looks levels up into the one current level record. Its object persists
// across scene loads; a parser of a later scene becomes `mee` and loads nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelFile.h"
#include "levels/LevelFileSource.h"
#include "levels/LevelVO.h"
#include "platform/core.h"

class VeskLevelParserXML : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    // ---- Shared state of the run ----
    static inline int currentLevel = 0;                 // the chosen level (written by the map)
    static inline pf::Current<VeskLevelParserXML> mee;  // the running parser
    static inline bool Dummies_ShowHelp;                // tutorials on for this run
    static inline bool GameIsReadyToplay;               // the level file is loaded
    static inline std::string pcolors;                  // colour digits of the last row read
    static inline LevelVO currentLevelVo;               // the current level record
    static inline LevelFile xmlDoc;                     // the level file, once loaded

    // ---- Settings of the object ----
    bool isXMLFromResource = false;  // take the packaged copy without a download
    std::string levelFileUrl;        // https address of the level file; empty: the packaged copy
    // The store key of the installed game's level file address (read when a parser wakes).
    static inline const std::string kLevelFileAddressKey = "levelFileAddress";
    static inline bool downloadStarted;  // the download runs once per run

    // ---- Hooks to neighbours and the platform ----
    // The download; without one, a configured address falls back to the packaged copy.
    static inline std::shared_ptr<LevelFileSource> fileSource;
    static inline LevelDownloadLimits downloadLimits;
    // The packaged copy's path; empty: "assets/chocodata.xml" beside the program, then in the source tree.
    static inline std::string packagedPath;
    // Another level file on disk (the headless runner's choice): read and checked
    // exactly like a download, the packaged copy when it fails. Empty: not used.
    static inline std::string localLevelFile;
    // Plain http to 127.0.0.1 (the tests' local server); never set in the game.
    static inline bool allowLoopbackHttp;
    // What the level reader asks of the rest of the game (wired at start-up).
    struct Services {
        // The level number the board reading uses (the map's chosen level); unset: currentLevel.
        std::function<int()> levelNumberSource;
        // Receives the map's level count once the file is loaded (sets it and pads the stars string).
        std::function<void(int count)> levelCountReady;
        // The user-data service, when one exists: receives "levelsUnlock_87" and its value.
        std::function<void(const std::string& key, int value)> saveUserData;
    };
    static inline Services services;

    // ---- Lifecycle ----
    void awake() override;  // first-run defaults, unlocked level to the user-data service
    void start() override;  // becomes mee, loads the document once, persists

    pf::Routine loadchocodata();  // the download with fallback
    void xmlReady();
    void countLevels();
    void getTotalLevels();
    void hidemsg();

    // ---- Level data ----
    static void getMyLevelDataByIndex(int ind);
    // The four per-cell lists of the chosen level (panel codes, strengths, preset
    // specials, colours); empty when no document is loaded or the level cannot be
    // read. The argument is not used: the chosen level is.
    static std::vector<std::vector<int>> getMyBoardColumnsData(int levelNumber);
    // Shows the text on the label "messageTxt" for 4 s when the scene has it.
    static void showMessage(const std::string& str);

    // Loads the packaged copy into xmlDoc; false (logged) when it cannot be read.
    static bool loadPackagedCopy();
    // A downloaded document: parsed, every level checked, and kept only when fit
    // to play; otherwise why says what was wrong and xmlDoc is unchanged.
    // Takes a level file's text when it is well formed and valid; a download
    // (refuseWarnings) must have no problem at all and hold at least
    // levelsADownloadMustHold() levels.
    static bool acceptDownloadedText(std::string_view body, std::size_t maxBytes, std::string* why,
                                     bool refuseWarnings = true);
    // Loads the level file at once when none is loaded (the local file when set,
    // else the packaged copy) and marks the game ready; the start-up path uses it
    // before the first frame. False when no level file could be loaded.
    static bool loadNow();
    static std::string packagedLevelFilePath();
    // As many levels as the packaged copy, and every level the player has won.
    static int levelsADownloadMustHold();

    PF_METHODS(VeskLevelParserXML, pf::Component, PF_M(VeskLevelParserXML, hidemsg),
               PF_M(VeskLevelParserXML, xmlReady), PF_M(VeskLevelParserXML, countLevels),
               PF_M(VeskLevelParserXML, getTotalLevels))

  private:
    void useFallback(const std::string& why);
    static void fallBackToPackaged(const std::string& why, bool downloaded);
    static void documentReady();
    static bool loadLocalFile();
};
