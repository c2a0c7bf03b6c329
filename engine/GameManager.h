#pragma once
// The level loop: owner of one level's board. Builds the grid from the current
// level record and the per-cell lists, then runs two timed loops: gravity with
// the settle test, and the match check.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/EngineTypes.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "platform/core.h"
#include "platform/routines.h"

class AudioPlayer;
class CustomAnimations;

// The W x H cells, indexed (x, y).
class BoardGrid {
  public:
    void build(int w, int h) {
        w_ = w;
        h_ = h;
        cells_.clear();
        cells_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    }
    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Board* operator()(int x, int y) const { return cells_[static_cast<size_t>(x) * h_ + y].get(); }
    std::unique_ptr<Board>& slot(int x, int y) { return cells_[static_cast<size_t>(x) * h_ + y]; }
    // Cells in scan order: x outer, y inner.
    const std::vector<std::unique_ptr<Board>>& cells() const { return cells_; }
    void clear() {
        cells_.clear();
        w_ = h_ = 0;
    }

  private:
    int w_ = 0, h_ = 0;
    std::vector<std::unique_ptr<Board>> cells_;
};

class GameManager : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    GameManager();
    ~GameManager() override;

    // What the board needs from the screens around it; start-up fills them, empty ones are skipped.
    struct Services {
        // The per-cell lists the target board handed over for this play.
        std::function<const std::vector<std::vector<int>>&()> chosenLists;
        // Moves the star bar by a gain (against the level's star score); returns the bar's fill after it.
        std::function<float(int points, int starScore)> starBarGain;
        std::function<void(int star)> showStar;  // 1, 2 or 3
    };
    static inline Services services;

    // ---- Configuration and state, in declaration order ----
    BoardType boardType = BoardType::Square;
    bool usingPoolManager = false;
    int boardWidth = 4;
    int boardHeight = 4;
    float size = 4;
    float spacingPercentage = 0;
    float paddingPercentage = 20;
    float boxPadding = 0.8f;
    bool showCorners = false, showGrid = false, showPaddedTile = false;
    int NumOfActiveType = 3;
    bool eliminatePreStartMatch = false;
    bool moveOnlyAfterSettle = false;
    bool movingResetsCombo = true;
    NewPieceMethod newPieceMode = NewPieceMethod::FallByGravity;
    float appearModeDelay = 0.6f;
    float appearModeSpeed = 0.8f;
    bool delayedGravity = true;
    float gravityDelayTime = 0.3f;
    float gravityDropSpeed = 0.25f;
    bool acceleratedVelocity = true;
    bool pieceDropExtraEffect = true;
    Gravity currentGravity = Gravity::DOWN;
    pf::Vec3 gravityVector;
    std::array<BoardDirection, 3> bd{BoardDirection::Left, BoardDirection::Right, BoardDirection::Bottom};
    float matchCheckSpeed = 0.2f;
    float gameUpdateSpeed = 0.2f;
    float noMoreMoveResetTime = 2;
    float suggestionTimer = 5;
    float gemSwitchSpeed = 0.2f;
    pf::Ref<pf::GameObject> pieceManager;
    static inline bool gamePaused;
    pf::Ref<pf::GameObject> panelManager;
    std::vector<pf::Ref<PieceDefinition>> pieceTypes;
    std::vector<pf::Ref<PanelDefinition>> panelTypes;
    int panelCount = 1;
    BoardGrid board;
    std::int64_t score = 0;
    int currentCombo = 0;
    int maxCombo = 0;
    pf::Ref<pf::Component> comboScript;  // the combo banner; "displayCombo" is called by name
    int moves = 0;
    int swapsUnderway = 0;  // swaps made but not yet counted or sent back
    std::array<int, 9> matchCount{};
    bool checkedPossibleMove = false;
    bool isCheckingPossibleMoves = false;
    std::vector<Board*> suggestedBoards;
    std::vector<pf::Ref<pf::GameObject>> suggestedPieces;
    pf::Vec3 pieceOriginalSize;
    bool canMove = true;
    pf::Ref<AudioPlayer> audioScript;
    pf::Ref<CustomAnimations> animScript;
    GameState gameState = GameState::GameActive;
    std::array<pf::Ref<pf::GameObject>, 20> _dummypieces;
    int _DummyCount = 0;
    pf::Ref<pf::GameObject> transparentBg, NewUserHelpa, selecetedcandyobj;
    bool starOne = true, starTwo = true, starThree = true;
    std::array<std::vector<int>, 4> elementsAndGlass;
    int randompiece = 0;

    // Engine-wide count of power routines still pending (delayed destroys,
    // marked destroys, merges); the end of a level waits for it to reach 0.
    static inline int outstandingPowerRoutines;

    // Working lists of the line scan, reused by every scan.
    CellList scanX, scanY, scanTRBL, scanTLBR;
    // The four lists of a cell's scan within one match-check pass. Every type
    // scans the same lines until a match changes the board, so a pass keeps
    // them per cell until then. Empty when no pass runs.
    struct ScanLists {
        std::array<CellList, 4> lists;  // X, Y, TRBL, TLBR
        unsigned stamp = 0;
        bool hasLine = false;  // a list holds a line: without one no type can match here
    };
    ScanLists* cachedScan(int x, int y) {
        if (!scanPassActive_) return nullptr;
        return &scanCache_[static_cast<size_t>(x) * static_cast<size_t>(boardHeight) +
                           static_cast<size_t>(y)];
    }
    // The cell's scan in `seen`, made once per board state.
    ScanLists& passScan(Board& cell, ScanLists& seen) {
        if (seen.stamp != scanEpoch_) {
            auto& l = seen.lists;
            seen.stamp = scanEpoch_;
            seen.hasLine = PieceDefinition::scanLines(cell, l[0], l[1], l[2], l[3]) &&
                           (!l[0].empty() || !l[1].empty() || !l[2].empty() || !l[3].empty());
        }
        return seen;
    }
    void boardChangedByMatch() { ++scanEpoch_; }
    unsigned scanStamp() const { return scanEpoch_; }

    // ---- Lifecycle ----
    void awake() override;   // set-up at creation
    void start() override;   // set-up on the first frame
    void update() override;  // only the pieces inside the board's clip take presses

    // ---- Level loop ----
    void initializeGame();
    void preGameSetup();
    void PreGameBoosters();
    void setAllXMLValues();
    std::vector<int> pushToAry(const std::vector<int>& targets);
    bool findPrematches(int x, int y);
    int ranType();
    pf::Routine updater();
    pf::Routine boardCheckLooper();
    void boardChecker();
    void checkTheboard();
    void notifyBoardHasChanged();
    // Runs the pre-start removal scan; false when it gave up.
    bool eliminatePreStartMatches();

    // ---- Grid ----
    Board* iBoard(CellPos p) const { return board(p[0], p[1]); }
    pf::Vec3 getBoardPosition(CellPos p) const { return board(p[0], p[1])->position; }
    pf::Vec3 getBoardPosition(int x, int y) const { return board(x, y)->position; }
    std::vector<Board*> getBoardsFromDistance(const Board& centre, int dmin, int dmax) const;
    std::vector<Board*> getBoardsFromDistance(CellPos centre, int dmin, int dmax) const;
    std::vector<Board*> getBoardsFromDistance(const Board& centre, int d) const;
    std::vector<Board*> getBoardsFromDistance(CellPos centre, int d) const;
    int boardRadiusDistance(const Board& a, const Board& b) const;
    int boardRadiusDistance(CellPos a, CellPos b) const;
    pf::Vec3 hexGetCalcVector(CellPos p) const;
    CellPos hexUnsquiggleArray(CellPos p) const;
    // The box around every cell, in this object's space (the pieces' holder clips to it).
    pf::Rect boardArea() const;
    // Index of cell (x, y) in the per-cell lists (top row first).
    int listIndex(int x, int y) const { return (boardHeight - 1 - y) * boardWidth + x; }

    // ---- Gravity and refill ----
    void gravityCheck();
    void dropPieces(int x, int y);
    pf::Routine movePieces(int x, int y);
    pf::Routine appearModePieces(int x, int y);
    pf::Routine animateMove(int x, int y);
    pf::Routine spawnNew(int x, int y, pf::Vec3 offset);
    // The type and skin of a new piece for cell (x, y): the first type that
    // claims the cell, else a plain piece of a random colour.
    std::pair<PieceDefinition*, int> chooseSpawn(int x, int y);
    int countUnfilled(int x, int y, bool first);
    int countBlockedUnfilled(int x, int y, bool first);
    int emptyBoxesBeyond(int x, int y);
    std::vector<pf::Vec3> getVectorEffect(const Board& c) const;

    // ---- Matches and scoring ----
    void validateMatch(int checkNum, int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                       CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) {
        PieceDefinition* t = pieceType(checkNum);
        if (t && t->matchConditions(x, y, linkedCubesX, linkedCubesY, linkedCubesTRBL, linkedCubesTLBR))
            matchAccepted(*t, checkNum, x, y, linkedCubesX, linkedCubesY, linkedCubesTRBL, linkedCubesTLBR);
    }
    void increaseCombo();
    void increaseScore(int points, int x, int y);
    void increaseScore(int points, CellPos p) { increaseScore(points, p[0], p[1]); }
    void splashFromHere(int x, int y);
    void splashFromHere(CellPos p) { splashFromHere(p[0], p[1]); }
    void destroyInTime(CellPos p, float delay, int mScore);
    void destroyInTime(const Board& c, float delay, int mScore) { destroyInTime(c.arrayRef, delay, mScore); }
    void destroyInTime(int x, int y, float delay, int mScore) { destroyInTime(CellPos{x, y}, delay, mScore); }
    void destroyInTime(const GamePiece& gp, float delay, int mScore);
    void destroyInTimeMarked(CellPos p, float delay, int mScore);
    void destroyInTimeMarked(int x, int y, float delay, int mScore) {
        destroyInTimeMarked(CellPos{x, y}, delay, mScore);
    }
    void destroyInTimeMarked(const GamePiece& gp, float delay, int mScore);
    void destroyInTimeMarked(const Board& c, float delay, int mScore) {
        destroyInTimeMarked(c.arrayRef, delay, mScore);
    }
    void lockJustCreated(int x, int y, float time);
    void mergePieces(CellPos a, CellPos b, bool both);
    void mergePieces(int x1, int y1, int x2, int y2, bool both) {
        mergePieces(CellPos{x1, y1}, CellPos{x2, y2}, both);
    }

    // ---- Settle test, possible moves, hints and the no-moves reset ----
    void detectPossibleMoves();
    bool boardIsSettled() const;
    // Directions of the line test (not the values of BoardDirection).
    enum class Check {
        UP = 0,
        DOWN = 1,
        LEFT = 2,
        RIGHT = 3,
        TopRight = 4,
        TopLeft = 5,
        BottomLeft = 6,
        BottomRight = 7
    };
    bool checkNeighbourMatch(Board& o, int c);
    bool specialToPosition(Board* n, Board& o);
    bool checkThisPosition(const Board* cell, int c, Check d) const;
    bool checkThisPosition(int x, int y, int c, Check d) const;
    // One swap that would complete a line or start a combination: drag `from` onto `to`.
    struct PossibleMove {
        CellPos from, to;
        bool operator==(const PossibleMove&) const = default;
    };
    // Every possible move on the board as it stands, by the search of the settle
    // test (x outer, y inner; a cell's neighbours in the search's order). Asks the
    // combination probes without starting anything.
    std::vector<PossibleMove> possibleMoves();
    // True when the board holds at least one possible move (stops at the first).
    bool hasPossibleMove();
    pf::Routine suggestPiece();
    void suggestPieceScaler(float s, const pf::Ref<pf::GameObject>& g);
    pf::Routine resetBoard();

    // ---- Player moves ----
    int randMove = 0;
    // The drag request of the cell input: `pos` dragged onto its neighbour `partner`.
    void draggedFromHere(CellPos pos, CellPos partner);
    pf::Routine switchPositions(int x1, int y1, int x2, int y2);
    pf::Routine revertMove(int x1, int y1, int x2, int y2);
    void playerMadeAMove();
    void callToNextInstruction();
    PF_METHODS(GameManager, pf::Component, PF_M(GameManager, callToNextInstruction))

    // The piece types by position (none when the scene has fewer).
    PieceDefinition* pieceType(int i) const {
        return i >= 0 && i < static_cast<int>(pieceTypes.size()) ? pieceTypes[static_cast<size_t>(i)].get()
                                                                 : nullptr;
    }
    PanelDefinition* panelType(int i) const {
        return i >= 0 && i < static_cast<int>(panelTypes.size()) ? panelTypes[static_cast<size_t>(i)].get()
                                                                 : nullptr;
    }
    int typeIndex(const PieceDefinition* t) const;

    void onDestroy() override;

  private:
    // Steps 2 to 8 of a validated match: sound, combo, points, splashes, destroys.
    void matchAccepted(PieceDefinition& t, int checkNum, int x, int y, CellList& linkedCubesX,
                       CellList& linkedCubesY, CellList& linkedCubesTRBL, CellList& linkedCubesTLBR);
    pf::Routine destroyInTimeRoutine(CellPos p, float delay, int mScore);
    pf::Routine destroyInTimeMarkedRoutine(CellPos p, float delay, int mScore);
    pf::Routine lockJustCreatedRoutine(int x, int y, float time);
    pf::Routine mergePiecesRoutine(CellPos a, CellPos b, bool both);
    // Direction table of the fall routine; returns the source cell of t.
    Board* setGravityDirections(Board& t);
    Board* stepAlongGravity(int& x, int& y) const;
    void buildPanelsFromLists();
    bool starBarErrorLogged_ = false;
    std::vector<ScanLists> scanCache_;
    std::vector<unsigned>
        noLineStamp_;  // per cell in board order: the pass stamp it was found without a line
    unsigned scanEpoch_ = 1;
    bool scanPassActive_ = false;
    // Per cell in board order: the colour a line can run through it, or none.
    static constexpr int kNoLineColour = std::numeric_limits<int>::min();
    std::vector<int> lineColour_;
    bool boardHasLine();
    // Exchanges the pieces of two cells (each piece's owner follows) and tweens both home.
    void exchangePieces(Board& a, Board& b);
    bool cellHasMove(Board& o, int c, std::vector<PossibleMove>* out);
};
