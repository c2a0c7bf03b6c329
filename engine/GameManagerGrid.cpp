// Grid queries of the level loop: rings of cells and distances.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/GameManager.h"

// Turns an offset cell {column, row} into axial {q, r}, in which hexagon steps are uniform. Cell
// {3, 2} gives r = 3 / 2 + 2 - 3 = 0, so {3, 0}; the integer division is what absorbs the half-row
// shift of odd columns.
CellPos GameManager::hexUnsquiggleArray(CellPos p) const { return {p[0], p[0] / 2 + p[1] - p[0]}; }

pf::Vec3 GameManager::hexGetCalcVector(CellPos p) const {
    CellPos qr = hexUnsquiggleArray(p);
    const float q = static_cast<float>(qr[0]), r = static_cast<float>(qr[1]);
    // The third coordinate makes the sum zero, which lets boardRadiusDistance take the largest
    // difference as the step count.
    return {q, r, -q - r};
}

int GameManager::boardRadiusDistance(CellPos a, CellPos b) const {
    if (boardType == BoardType::Hexagon) {
        pf::Vec3 u = hexGetCalcVector(a), v = hexGetCalcVector(b);
        // Cells {3, 2} and {1, 1} become (3, 0, -3) and (1, 0, -1): the differences are 2, 0 and
        // 2, so the distance is 2.
        const float d = std::max({std::fabs(u.x - v.x), std::fabs(u.y - v.y), std::fabs(u.z - v.z)});
        return static_cast<int>(d);
    }
    // Off the hexagon a diagonal neighbour is at distance 1, so a ring is a square outline.
    return std::max(std::abs(a[0] - b[0]), std::abs(a[1] - b[1]));
}

int GameManager::boardRadiusDistance(const Board& a, const Board& b) const {
    return boardRadiusDistance(a.arrayRef, b.arrayRef);
}

std::vector<Board*> GameManager::getBoardsFromDistance(CellPos centre, int d) const {
    std::vector<Board*> out;
    for (const auto& c : board.cells())
        if (boardRadiusDistance(centre, c->arrayRef) == d) out.push_back(c.get());
    return out;
}

std::vector<Board*> GameManager::getBoardsFromDistance(const Board& centre, int d) const {
    return getBoardsFromDistance(centre.arrayRef, d);
}

std::vector<Board*> GameManager::getBoardsFromDistance(CellPos centre, int dmin, int dmax) const {
    std::vector<Board*> out;
    // Rings are appended from dmin outwards and each one scans the whole board; dmin above dmax
    // gives an empty result.
    for (int d = dmin; d <= dmax; ++d) {
        auto ring = getBoardsFromDistance(centre, d);
        out.insert(out.end(), ring.begin(), ring.end());
    }
    return out;
}

std::vector<Board*> GameManager::getBoardsFromDistance(const Board& centre, int dmin, int dmax) const {
    return getBoardsFromDistance(centre.arrayRef, dmin, dmax);
}
