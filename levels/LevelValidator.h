#pragma once
// Checks a level file against every rule a level must meet to be read and
// played without a fault. Used on downloaded documents before they replace the
// packaged copy, by the lookup of one level, and by the test over our own file.
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelFile.h"

enum class ProblemSeverity {
    Unreadable,  // the level (or the document) cannot be read; a lookup refuses it
    Error,       // readable, but the level would misplay (no goal, no room for boosters, ...)
    Warning,     // an authoring rule; the game mends or tolerates it
};

struct LevelProblem {
    int level = 0;      // 0: the document as a whole
    std::string board;  // the board id when the problem is in a board
    ProblemSeverity severity = ProblemSeverity::Error;
    std::string text;
};

class LevelValidator {
  public:
    // Every level lv1 .. totallevels/@count and their boards, plus the document.
    static std::vector<LevelProblem> validateDocument(const LevelFile& file);
    // One level and its board.
    static std::vector<LevelProblem> validateLevel(const LevelFile& file, int level);

    // No problem that stops a level from being read.
    static bool readable(const std::vector<LevelProblem>& problems);
    // Readable and no level that would misplay: fit to replace the packaged copy.
    static bool acceptable(const std::vector<LevelProblem>& problems);
    static bool clean(const std::vector<LevelProblem>& problems) { return problems.empty(); }

    // "lv12 (board b7): ..." style text for logs and test failures.
    static std::string describe(const LevelProblem& p);
    // One log line per problem (errors for the first two kinds, warnings for the last).
    static void logProblems(const std::vector<LevelProblem>& problems, std::string_view context);

    // Levels with scripted tutorial steps; a tutorial flag elsewhere is ignored.
    static bool hasTutorialSteps(int level);

    // Largest board side we build.
    static constexpr int kMaxBoardSide = 12;
    // Highest level count we accept (it sizes saved strings).
    static constexpr int kMaxLevels = 9999;
};
