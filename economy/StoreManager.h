#pragma once
// The economy hub: the saved economy and progress key names, the coin prices,
// the first-run defaults and every coin, pre-level booster and power-up count
// operation the screens share. All state is static; the values themselves live
// in the preference store and are re-read at every use.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core.h"

class StoreManager : public pf::Component {
  public:
    // ---- Static fields, with their start values ----
    static inline int NoOfLives;             // kept by the lives clock (CountTimer)
    static inline std::string BOOSTER_KEY1;  // slot "ColorBomb"
    static inline std::string BOOSTER_KEY2;  // slot "VR_Power"
    static inline std::string BOOSTER_KEY3;  // slot "HR_Power"
    // 1 while the booster is chosen for the next level; memory only.
    static inline int isBooster1_selected;
    static inline int isBooster2_selected;
    static inline int isBooster3_selected;
    static inline std::string prev_saved_key;  // first-run marker
    // The coin count last read or written here; only a fallback for a missing key.
    static inline int coins;
    static inline std::string KEY_COINS;

    // Prices in coins.
    static inline int moves_amt;
    static inline int life_amt;
    static inline int time_amt;
    static inline int row_amt;
    static inline int column_amt;
    static inline int colorBomb_amt;
    static inline int removeSingleEle_amt;
    static inline int lolypop_amt;
    static inline int magicball_amt;
    static inline int chocopluspwr_amt;
    static inline int freeswitch_amt;
    static inline int chocogrid_amt;
    static inline int colorchanger_amt;

    // The in-level power-up ids, in the order of the count array (and the scene
    // names of their strip icons).
    static inline std::string LOLYPOP;
    static inline std::string MAGICBALL;
    static inline std::string ROCKET_H;
    static inline std::string ROCKET_V;
    static inline std::string CHOCO_PLUS_PWR;
    static inline std::string FREESWITCH;
    static inline std::string CHOCOGRID;
    static inline std::string COLORCHANGER;

    static inline std::string levelstarsStr;
    static inline std::string levelsUnlockedStr;
    static inline std::string inboosterkey;

    // ---- Constants ----
    static constexpr const char* BEST_SCORES = "HighScore";
    static constexpr int LOLIPOP_UNLOCK_LVL = 9;
    static constexpr const char* LOLIPOP_UNLOCK_LVL_STR = "IsLolipopUnlocked";
    static constexpr int CHACOPLUS_UNLOCK_LVL = 10;
    static constexpr const char* CHACOPLUS_UNLOCK_LVL_STR = "IsChacoplusUnlocked";
    static constexpr int GRID_UNLOCK_LVL = 13;
    static constexpr const char* GRID_UNLOCK_LVL_STR = "IsGridUnlocked";
    static constexpr int MAGIC_UNLOCK_LVL = 14;
    static constexpr const char* MAGIC_UNLOCK_LVL_STR = "IsMagicUnlocked";
    static constexpr int SWAP_UNLOCK_LVL = 20;
    static constexpr const char* SWAP_UNLOCK_LVL_STR = "IsSwapUnlocked";

    static constexpr int kPowerUpCount = 8;
    static constexpr int kMaxBoosters = 3;
    // First-run power-up counts, by index.
    static constexpr std::array<int, kPowerUpCount> kFirstRunPowerUps{2, 1, 0, 0, 2, 2, 2, 0};

    // The three pre-level boosters: slot name on the target board and booster
    // panel, count key, selection flag, and the preset special placed for it at
    // level start (piece type order).
    struct Booster {
        int number;  // 1..3, the digit of the operations' names
        const char* slot;
        const std::string* key;
        int* selected;
        int presetCode;
    };
    static const std::array<Booster, 3>& boosters();
    // The booster (1..3) of a slot name, or 0.
    static int boosterOfSlot(std::string_view slot);
    // Index 0..7 of a power-up id, or -1.
    static int powerUpIndex(std::string_view id);
    static const std::string& powerUpId(int index);

    // ---- The component: an object carrying the hub sets the first-run coins ----
    void awake() override;

    // ---- First-run defaults ----
    static void initKEYS();
    // The stars string as digits: one character per level, each character ('0'..'3')
    // kept and any other one, a multi-byte one included, read as '0'.
    static std::string starsDigits(std::string_view stored);
    static void SetPrefs();
    struct Services {
        // The level count used for the first-run best-score array: the map's
        // LController::totallevels; unset: 0 levels.
        std::function<int()> levelCount;
    };
    static inline Services services;

    // ---- Power-up counts ----
    static std::vector<int> getBoosterArray();
    static void saveBoosterArray(const std::vector<int>& arr);

    // ---- Pre-level boosters ----
    static int GET_BOOSTER1_SAVED();
    static int GET_BOOSTER2_SAVED();
    static int GET_BOOSTER3_SAVED();
    static void SET_BOOSTER1(int num);
    static void SET_BOOSTER2(int num);
    static void SET_BOOSTER3(int num);
    static void DEDUCT_A_BOOSTER1();
    static void DEDUCT_A_BOOSTER2();
    static void DEDUCT_A_BOOSTER3();
    static int GET_BOOSTER1_SELECTED();
    static int GET_BOOSTER2_SELECTED();
    static int GET_BOOSTER3_SELECTED();
    // The same by booster number 1..3 (other numbers: 0, nothing stored).
    static int getBoosterSaved(int n);
    static void setBooster(int n, int num);
    static void deductBooster(int n);
    static int getBoosterSelected(int n);

    // ---- Coins ----
    static int SHOWCOINS();
    static bool CHECK_COINS_AND_DEDUCT(int deductCoins);
    static bool GETMOVES() { return CHECK_COINS_AND_DEDUCT(moves_amt); }
    static bool GETTIME() { return CHECK_COINS_AND_DEDUCT(time_amt); }
    static bool GETLIVES() { return CHECK_COINS_AND_DEDUCT(life_amt); }
    static bool GETROWCLEAR_BOOSTER() { return CHECK_COINS_AND_DEDUCT(row_amt); }
    static bool GETCOLUMNCLEAR_BOOSTER() { return CHECK_COINS_AND_DEDUCT(column_amt); }
    static bool GETCOLOR_BOOSTER() { return CHECK_COINS_AND_DEDUCT(colorBomb_amt); }
    static bool GET_LOLYPOP() { return CHECK_COINS_AND_DEDUCT(lolypop_amt); }
    static bool GET_MAGICALBALL() { return CHECK_COINS_AND_DEDUCT(magicball_amt); }
    static bool GET_CHOCOPLUSPOWER() { return CHECK_COINS_AND_DEDUCT(chocopluspwr_amt); }
    static bool GET_FREESWITCH() { return CHECK_COINS_AND_DEDUCT(freeswitch_amt); }
    static bool GET_CHOCOGRID() { return CHECK_COINS_AND_DEDUCT(chocogrid_amt); }
    static bool GET_COLORCHANGER() { return CHECK_COINS_AND_DEDUCT(colorchanger_amt); }
    static void SaveCoins(int _coins);
    static void AddCoins(int tcoins);

    // Tests: every static back to its start value.
    static void resetStatics();
};
