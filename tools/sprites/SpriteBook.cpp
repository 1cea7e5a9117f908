/*
 * Holds the table that turns a sprite's file name into its size, painting function and stretch
 * border. The table is built once, on the first call to All, and is only read afterwards; no
 * picture is painted until a caller runs a recipe's function on a canvas of the recipe's size.
 * Because the map is sorted by name, walking it does not follow the order of the entries below.
 * SidecarText writes the border of one recipe as the small JSON text stored next to a stretchable
 * picture.
 */
#include "tools/sprites/SpriteBook.h"

#include "tools/sprites/AvatarPainter.h"
#include "tools/sprites/IconPainter.h"
#include "tools/sprites/SpriteStyle.h"
#include "tools/sprites/TilePainter.h"
#include "tools/sprites/UiPainter.h"

namespace qd::tools {

// Writes the four numbers in the order the recipe stores them: left, bottom, right, top. A blue
// button gives {"border": [32, 30, 32, 30]} and a line break. A recipe without a border would give
// four zeros, so make_sprites checks Sliced first.
std::string SpriteBook::SidecarText(const Recipe& recipe) {
  const auto& b = recipe.border;
  return "{\"border\": [" + std::to_string(b[0]) + ", " + std::to_string(b[1]) + ", " + std::to_string(b[2]) + ", " +
         std::to_string(b[3]) + "]}\n";
}

const std::map<std::string, SpriteBook::Recipe>& SpriteBook::All() {
  // The lambda runs once, even if several threads arrive together, and the returned reference
  // stays valid until the program ends. The local helpers below exist only while it runs, so no
  // stored function may refer to them.
  static const std::map<std::string, Recipe> recipes = [] {
    using Banner = UiPainter::BannerKind;
    std::map<std::string, Recipe> r;
    // Leaving out the border gives four zeros.
    const auto add = [&r](const char* name, int width, int height, std::function<void(Canvas&)> paint,
                          std::array<int, 4> border = {}) {
      // The ending is added here, so entries use bare names: "panel" becomes "panel.png", and its
      // sidecar is asked for as "panel.png.json". A name used twice silently replaces the earlier
      // recipe.
      r[std::string(name) + ".png"] = {width, height, std::move(paint), border};
    };
    // Borders (left, bottom, right, top) reach just past the rounded corners and the rims, so
    // stretching keeps only the flat middles.
    const std::array<int, 4> buttonBorder{32, 30, 32, 30}, panelBorder{28, 28, 28, 28}, barBorder{16, 15, 16, 15},
        bannerBorder{150, 0, 150, 0}, frameBorder{32, 32, 32, 32};
    const auto button = [&](const char* name, Rgba colour) {
      // The colour is captured by value because the function is stored and runs long after this
      // call has returned.
      add(
          name, 256, 72, [colour](Canvas& c) { UiPainter::Button(c, colour); }, buttonBorder);
    };
    button("button_blue", SpriteStyle::blue);
    button("button_green", SpriteStyle::green);
    button("button_red", SpriteStyle::red);
    button("button_yellow", SpriteStyle::yellow);
    button("button_primary", SpriteStyle::orange);
    button("button_secondary", SpriteStyle::slate);
    // The panels keep 28 pixels on every side, which leaves a middle of 72 by 72 to stretch.
    add("panel", 128, 128, UiPainter::DarkPanel, panelBorder);
    add("panel_light", 128, 128, UiPainter::ParchmentPanel, panelBorder);
    add("panel_message", 128, 128, UiPainter::MessagePanel, panelBorder);
    // The size given here has to match the coordinates fixed inside the painter; a different size
    // would crop the picture or leave it off centre, not scale it.
    add("avatar_hero", 128, 128, AvatarPainter::Hero);
    add("avatar_slime", 128, 128, AvatarPainter::Slime);
    add("avatar_bat", 128, 128, AvatarPainter::Bat);
    add("avatar_spider", 128, 128, AvatarPainter::Spider);
    add("avatar_golem", 128, 128, AvatarPainter::Golem);
    add("avatar_wraith", 128, 128, AvatarPainter::Wraith);
    add("avatar_knight", 128, 128, AvatarPainter::Knight);
    add("icon_coin", 64, 64, IconPainter::Coin);
    add("icon_heart", 64, 64, IconPainter::Heart);
    add("icon_settings", 64, 64, IconPainter::Settings);
    add("icon_close", 64, 64, IconPainter::Close);
    add("icon_hand", 64, 64, IconPainter::Hand);
    add("icon_star", 64, 64, IconPainter::Star);
    add("icon_lock", 64, 64, IconPainter::Lock);
    add("icon_check", 64, 64, IconPainter::Check);
    add("icon_skull", 64, 64, IconPainter::Skull);
    add("icon_sword", 64, 64, IconPainter::Sword);
    add("icon_clock", 64, 64, IconPainter::Clock);
    add("icon_question", 64, 64, IconPainter::Question);
    add("icon_sound", 64, 64, IconPainter::Sound);
    add("icon_music", 64, 64, IconPainter::Music);
    add("icon_vibrate", 64, 64, IconPainter::Vibrate);
    add("icon_info", 64, 64, IconPainter::Info);
    add("icon_warning", 64, 64, IconPainter::Warning);
    add("icon_error", 64, 64, IconPainter::Error);
    // The banners keep 150 pixels at either end and none above or below, so the middle is 212 wide
    // and takes the full height.
    add(
        "banner_victory", 512, 128, [](Canvas& c) { UiPainter::Banner(c, Banner::Victory); }, bannerBorder);
    add(
        "banner_defeat", 512, 128, [](Canvas& c) { UiPainter::Banner(c, Banner::Defeat); }, bannerBorder);
    add(
        "banner_level_complete", 512, 128, [](Canvas& c) { UiPainter::Banner(c, Banner::LevelComplete); },
        bannerBorder);
    // With 15 of the 32 rows kept at top and bottom, only 2 rows are left in the middle, and 96
    // columns across.
    add("bar_back", 128, 32, UiPainter::BarBack, barBorder);
    add("bar_fill", 128, 32, UiPainter::BarFill, barBorder);
    add("circle", 128, 128, UiPainter::SoftCircle);
    add("ring", 128, 128, UiPainter::Ring);
    add("joystick_base", 128, 128, UiPainter::JoystickBase);
    add("joystick_knob", 128, 128, UiPainter::JoystickKnob);
    // Painters that take more than the canvas are wrapped in a lambda that fixes the extra
    // argument, so one painter serves two entries.
    add("level_icon", 128, 128, [](Canvas& c) { UiPainter::LevelIcon(c, false); });
    add("level_icon_current", 128, 128, [](Canvas& c) { UiPainter::LevelIcon(c, true); });
    add("focus_frame", 128, 128, UiPainter::FocusFrame, frameBorder);
    add("switch_on", 128, 64, [](Canvas& c) { UiPainter::Switch(c, true); });
    add("switch_off", 128, 64, [](Canvas& c) { UiPainter::Switch(c, false); });
    add("gradient_vertical", 64, 256, UiPainter::VerticalGradient);
    add("vignette", 256, 256, UiPainter::Vignette);
    add("tile_stone_floor", 256, 256, TilePainter::StoneFloor);
    add("tile_brick_wall", 256, 256, TilePainter::BrickWall);
    add("tile_wood", 256, 256, TilePainter::WoodPlanks);
    add("prop_pot", 128, 128, TilePainter::Pot);
    add("prop_shard", 32, 32, TilePainter::Shard);
    add("prop_spikes", 128, 64, TilePainter::Spikes);
    add("prop_spike_plate", 128, 128, TilePainter::SpikePlate);
    add("prop_coin", 64, 64, TilePainter::Coin);
    add("prop_heart", 64, 64, TilePainter::Heart);
    add("prop_brazier", 128, 128, TilePainter::Brazier);
    add("prop_portcullis", 256, 256, TilePainter::Portcullis);
    return r;
  }();
  return recipes;
}

}  // namespace qd::tools
