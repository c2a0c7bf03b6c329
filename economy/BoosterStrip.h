#pragma once
// The in-level power-up strip's looks: each icon enabled or dimmed by the
// player's progress, the highlight of the armed icon, the confirm box that
// sells a pack of three, and the lollipop figure the board shows when one is used.
#include <string>

#include "platform/core.h"
#include "platform/render.h"

class BoosterStrip : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();

    // Pictures over the icons while they are disabled, icons 1 to 8.
    pf::Ref<pf::GameObject> icon1_bg_disabled, icon2_bg_disabled, icon3_bg_disabled, icon4_bg_disabled,
        icon5_bg_disabled, icon6_bg_disabled, icon7_bg_disabled, icon8_bg_disabled;
    // The icons' count labels, hidden while the icon is disabled.
    pf::Ref<pf::GameObject> icon1_no_text, icon2_no_text, icon3_no_text, icon4_no_text, icon5_no_text,
        icon6_no_text, icon7_no_text, icon8_no_text;
    pf::Ref<pf::GameObject> lolypop_icon, magicstrip_icon, rocket_h_icon, rocket_v_icon, chacoplus_icon,
        freeswitch_icon, chacogrid_icon, colorchanger_icon;
    static inline pf::Current<BoosterStrip> obj;
    // Whether each power-up can be used in this level (set when the strip is made).
    static inline bool LolyPopEnabled, MagicStickEnabled, RocketHEnabled, RocketVEnabled, ChacoPlusEnabled,
        FreeSwitchEnabled, ChacoGridEnabled, ColorChangerEnabled;
    pf::Ref<pf::GameObject> highlight_loly, highlight_magicstick, highlight_rocket_h, highlight_rocket_v,
        highlight_chacoplus, hightlight_freeswitch, highlight_chocogrid, highlight_colorch;
    bool highlighted = false;
    // The lollipop figure shown over a piece, and its burst (a template: copies are shown).
    pf::Ref<pf::GameObject> lolipopanim, lolipopanimeffect;
    pf::Ref<pf::GameObject> buyConformBox;
    pf::Ref<pf::GameObject> disp_bx_loly, disp_bx_magic, disp_bx_chacoplus, disp_bx_freeswitch, disp_bx_grid;
    pf::Ref<pf::TextLabel> availablecoins, boostername, boostercost;
    // The id of the power-up the open box offers; empty while it is closed.
    std::string offeredPowerUp;

    void awake() override;

    void enableLolypop() { setIconEnabled(0, true); }
    void disableLolypop() { setIconEnabled(0, false); }
    void enableMagicStick() { setIconEnabled(1, true); }
    void disableMagicStick() { setIconEnabled(1, false); }
    void enableRocketH() { setIconEnabled(2, true); }
    void disableRocketH() { setIconEnabled(2, false); }
    void enableRocketV() { setIconEnabled(3, true); }
    void disableRocketV() { setIconEnabled(3, false); }
    void enableChacoPlus() { setIconEnabled(4, true); }
    void disableChacoPlus() { setIconEnabled(4, false); }
    void enableFreeSwitch() { setIconEnabled(5, true); }
    void disableFreeSwitch() { setIconEnabled(5, false); }
    void enableChacoGrid() { setIconEnabled(6, true); }
    void disableChacoGrid() { setIconEnabled(6, false); }
    void enableColorChanger() { setIconEnabled(7, true); }
    void disableColorChanger() { setIconEnabled(7, false); }

    void HiLightIcon(const std::string& pwr);
    void HiLightDownToNorm();
    // Fills the confirm box for a confirm code and shows it.
    void ShowPurchaseConform(int no);
    void ShowConformBooster(int no);
    void HideConformBoosters();
    void HidePurchaseConform();

    // By power-up index 0..7 (the order of the counts).
    static bool isEnabled(int index);
    static int confirmCode(int index);
    void setIconEnabled(int index, bool on);
};
