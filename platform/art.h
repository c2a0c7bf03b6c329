#pragma once
// The procedural sprite library. There are no picture files: every sprite is
// drawn in code by name into an RGBA image, at start-up (drawAll) or on first
// use. Unknown names get a visible placeholder and one log line.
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
//               "frame_r", "frame_bl", "frame_b", "frame_br"; whole frames "frame_0..3"
//   buttons     "button_<colour>" (3 x 1.1 pill), "button_round_<colour>", "button_square_<colour>"
//               with colour green, blue, orange, red, purple, yellow, pink, grey;
//               ready-made "button_play", "button_close", "button_pause", "button_settings",
//               "button_sound_on", "button_sound_off", "button_music_on", "button_music_off",
//               "button_home", "button_retry", "button_next", "button_back", "button_plus",
//               "button_ok", "button_info", "button_help", "button_share", "button_friends",
//               "button_gift"
//   panels      "panel" (8 x 6), "panel_tall" (8 x 10), "panel_small" (6 x 4), "panel_wide"
//               (9 x 4), "panel_blue", "panel_header" (ribbon), "panel_dark" (HUD box),
//               "hud_box", "message_box", "banner", "dimmer", "white"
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
//               "parachute", "saucer", "planet", "skater", "sign", "moon", "sun", "twinkle",
//               "avatar", "pet_0", "pet_1", "mascot"
//   effects     "particle", "spark", "glow", "ring", "flash", "smoke", "ray_burst",
//               "beam_h", "beam_v", "confetti_0..5"
//   bars etc.   "bar_back", "bar_fill", "bar_fill_pink", "bar_mark", "tick_on", "tick_off",
//               "switch_on", "switch_off", "wheel", "wheel_pointer", "wheel_center",
//               "arrow", "arrow_strip" (tiles seamlessly), "hand", "coin_pile"
//   words       "praise_0..2", "combo_0..4", "title_<A..Z>", "help_0..4"
// Suffixes on any catalogue name: "_hover" (lighter), "_pressed" (darker),
// "_disabled" (grey).
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/text.h"

namespace pf::art {

// Drawing resolution of small sprites; large ones are capped at kMaxPixels per side.
constexpr float kPixelsPerUnit = 128;
constexpr int kMaxPixels = 768;

bool known(std::string_view name);
// World size at scale 1; unknown names are one unit square.
Vec2 size(std::string_view name);
// The sprite's picture, drawn on first request; unknown names give the placeholder
// (logged once per name).
const Image& image(std::string_view name);
// The picture halved `level` times (box filtered), for drawing it small without
// shimmering; stops halving below 4 pixels.
const Image& mip(std::string_view name, int level);
// Increases each time a registered picture replaces a sprite (texture caches refresh).
int version(std::string_view name);
// Draws every catalogue sprite (start-up of the window).
void drawAll();
// Every catalogue name (suffix variants excluded).
std::vector<std::string> names();
// Adds or replaces a sprite with a picture (a downloaded image, say).
void registerImage(const std::string& name, Image img, Vec2 worldSize);
// Installs the sprite size provider of the renderers.
void install();
// Forgets drawn pictures (tests).
void clearCache();

}  // namespace pf::art
