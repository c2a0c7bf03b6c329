#pragma once
// The sprite catalogue of the game: each section adds its named recipes, and
// registerSprites hands them all to the platform's art library.
//
// Catalogue (world sizes at scale 1; a board cell is 1 x 1):
//   pieces      "piece_<c>" c = colour slot 0..8: red circle, orange rounded
//               square, yellow triangle, green diamond, blue hexagon, purple star,
//               pink heart, cyan drop, white pentagon
//   specials    "piece_<c>_row", "piece_<c>_col", "piece_<c>_bomb", "piece_<c>_wave",
//               "colorbomb", "treasure" (= "treasure_0"), "treasure_1", "treasure_2"
//   floors      "floor_0", "floor_1" (checker pair; "floor" = "floor_0"), "floor_hex", "floor_hex_1"
//               (flat-topped hexagons), "board_back"
//   blockers    "<kind>_<d>" with d = remaining strength index (d + 1 hits left):
//               "frost_0..2", "lock_0..2", "rock_0..3", "glass_0..2", "bear_0..2",
//               "portal_in", "portal_out"
//   frames      nine-slice "frame_tl", "frame_t", "frame_tr", "frame_l", "frame_c",
//               "frame_r", "frame_bl", "frame_b", "frame_br"; whole frames "frame_0..3";
//               the box behind one cell "frame_box_0..3" (one per backdrop theme)
//   buttons     "button_<colour>" (3 x 1.1 pill), "button_round_<colour>", "button_square_<colour>"
//               with colour green, blue, orange, red, purple, yellow, pink, grey;
//               ready-made "button_play", "button_close", "button_pause", "button_settings",
//               "button_sound_on", "button_sound_off", "button_music_on", "button_music_off",
//               "button_home", "button_retry", "button_next", "button_back", "button_plus",
//               "button_ok", "button_info", "button_help", "button_share", "button_friends",
//               "button_gift"
//   panels      "panel" (8 x 6), "panel_tall" (8 x 10), "panel_small" (6 x 4), "panel_wide"
//               (9 x 4), "panel_blue", "panel_header" (ribbon), "panel_dark" (HUD box),
//               "hud_box", "hud_tile" and "hud_strip" (the head-up row's boxes), "message_box", "banner",
//               "dimmer", "white", "shadow_oval"
//   stars       "star", "star_empty", "star_small", "star_big"
//   icons       "icon_<name>": heart coin lock tick cross plus minus gear sound_on sound_off
//               music_on music_off home retry play pause next back info help gift clock
//               moves lollipop swap shuffle cross_booster grid colorchanger magic friends
//               mail share trophy wheel key bulb bell star bomb
//   map         "node_locked", "node_open", "node_done", "node_current", "node_0..4",
//               "path_dot", "map_marker", "map_flag"
//   backgrounds "bg_menu", "bg_map", "bg_loading", "bg_level_0..3", "bg_sky", "bg_layer",
//               "hill", "mountain", "island", "tree", "bush"
//   decoration  "cloud", "cloud_small", "bird", "rocket", "helicopter", "balloon",
//               "hint_balloon" (speech balloon), "parachute", "saucer", "planet", "skater",
//               "sign", "moon", "sun", "twinkle",
//               "avatar", "pet_0", "pet_1", "mascot"
//   effects     "particle", "spark", "glow", "ring", "flash", "smoke", "ray_burst",
//               "beam_h", "beam_v", "confetti_0..5"
//   controls    "bar_back", "bar_fill", "bar_fill_pink", "bar_mark", "tick_on", "tick_off",
//               "tick_done", "tick_todo", "switch_on", "switch_off", "wheel", "prize_wheel", "wheel_pointer",
//               "wheel_center", "arrow", "arrow_strip" (tiles seamlessly), "hand", "coin_pile"
//   words       "praise_0..2", "combo_0..4", "title_<A..Z>"
//   help        "help_0..4"
// Suffixes on any catalogue name: "_hover" (lighter), "_pressed" (darker),
// "_disabled" (grey).
#include <map>
#include <string>

#include "platform/art.h"
#include "platform/art_canvas.h"

namespace content::sprites {

struct Entry {
    pf::Vec2 size{1, 1};  // world size at scale 1
    pf::art::Recipe draw;
};
using Catalog = std::map<std::string, Entry, std::less<>>;

void addBoard(Catalog& cat);
void addButtons(Catalog& cat);
void addPanels(Catalog& cat);
void addIcons(Catalog& cat);
void addMap(Catalog& cat);
void addBackgrounds(Catalog& cat);
void addDecoration(Catalog& cat);
void addEffects(Catalog& cat);
void addControls(Catalog& cat);
void addWords(Catalog& cat);
void addHelp(Catalog& cat);

// Every section, as the platform should know it.
Catalog catalog();
void registerSprites();

}  // namespace content::sprites
