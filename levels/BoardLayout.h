#pragma once
// Turns one level's per-cell lists into the board: panels, the board frame,
// preset specials and colours, and the removal of lines present at the start.
#include <string>
#include <vector>

#include "platform/core.h"

class GameManager;
class PanelDefinition;
class PieceDefinition;

class BoardLayout : public pf::Component {
  public:
    struct PanelLimit {
        std::string name;
        int randomLimit = 0;
    };

    pf::Ref<GameManager> gm;
    bool randomOnStart = false;
    bool useSelector = false, showHexGrid = true, hidePanel1 = false, hidePanel2 = false, hidePanel3 = false;
    std::vector<pf::Ref<PanelDefinition>> panelScripts;
    std::vector<pf::Ref<PieceDefinition>> pieceScripts;
    std::vector<PanelLimit> randomPanelLimit;
    std::vector<int> randomPanelCount;
    std::vector<int> panelArray;
    std::vector<int> pStrength;
    std::vector<int> pieceArray;
    std::vector<int> colorArray;
    std::vector<std::vector<bool>> isManual;  // [x][y]

    void onDestroy() override;
    void setupGamePanels();
    void BoxBorder();
    void setupGamePieces();
    void postPrestartMatch();
    bool findPrematches(int xPos, int yPos);
    void randomize();
    int generateNumber();
    void setDefaultStrength(int position);
    // The frame as per-cell edges and corners along the board's outline, in
    // place of one box per cell.
    void RamScript();

    // ---- Layout editor: step or set one cell's digits, reset the lists ----
    // `position` indexes the lists (list order); `val` is a signed step.
    void togglePanel(int position, int val);
    void setPanel(int position, int val);
    void togglePiece(int position, int val);
    void setPiece(int position, int val);
    void toggleColor(int position, int val);
    void resetMe();
    void resetPieceOnly();
    void resetColorOnly();
    void resetPanelOnly();
    void clickAll(int val);

    PF_METHODS(BoardLayout, pf::Component, PF_M(BoardLayout, BoxBorder), PF_M(BoardLayout, RamScript),
               PF_M(BoardLayout, resetMe), PF_M(BoardLayout, resetPieceOnly),
               PF_M(BoardLayout, resetColorOnly), PF_M(BoardLayout, resetPanelOnly))

  private:
    GameManager& manager();
    int at(const std::vector<int>& list, size_t i) const { return i < list.size() ? list[i] : 0; }
    int cells();
    int panelTypeCount();
    // Grows the lists to one entry per cell; false when position is outside them.
    bool editable(int position);
};
