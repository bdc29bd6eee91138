#include "game/avatar/looks.h"

#include "game/art.h"
#include "game/colors.h"
#include "game/items.h"
#include "game/world/view.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

constexpr double picture_scale = 0.25;
constexpr Color plate_color = rgb(6, 9, 32);

/// Holds all that is drawn of an avatar, even with a long name; measured from its position.
constexpr Rect drawn_area{-160, -80, 200, 40};

/// In the order of the flags' frames, from frame 1.
constexpr std::array<std::string_view, 24> countries = {
    "BG", "BH", "CY", "DE", "DK", "EE", "FI", "FR", "GR", "ID", "IT", "LV",
    "NL", "NO", "RO", "RU", "SE", "TR", "PL", "PS", "ES", "UA", "AD", "UK"};

bool is_airborne(SpriteId picture) {
    return picture == spr_player_jump_left || picture == spr_player_jump_right ||
           picture == spr_player_fall_left || picture == spr_player_fall_right;
}

/// A plate behind flag and name keeps them readable against both sky and blocks.
void draw_name(Engine& engine, Point position, std::string_view name, const Looks& looks) {
    const PenGuard guard(engine.pen);
    engine.pen = {.color = plate_color,
                  .alpha = 0.6,
                  .font = fnt_username,
                  .horizontal = Align::centre,
                  .vertical = Align::centre};
    const double half_width = text_width(engine, name) / 2;
    draw_rounded_rectangle(engine, Rect{1 - half_width, -18, 24 + half_width, -2}.moved(position),
                           4);
    draw_flag(engine, position + Point{4 - half_width, -16}, looks.country);
    engine.pen.alpha = 1;
    engine.pen.color = black;
    draw_text(engine, position + Point{21, -11}, name);
    engine.pen.color = legible(looks.color);
    draw_text(engine, position + Point{20, -10}, name);
}

} // namespace

bool avatar_in_view(const Engine& engine, const Instance& avatar) {
    return in_view(engine, drawn_area.moved(avatar.position()));
}

void draw_avatar(Engine& engine, const Instance& avatar, const Looks& looks) {
    // A landing stops up to a pixel short of the ground, which would show when zoomed in.
    const Point position{avatar.x,
                         is_airborne(avatar.sprite_index) ? avatar.y : std::ceil(avatar.y)};
    draw_sprite(engine, avatar.sprite_index, avatar.image_index, position,
                {.xscale = picture_scale, .yscale = picture_scale});
    if (looks.name.find('#') == std::string_view::npos) {
        draw_name(engine, position, looks.name, looks);
    } else {
        draw_name(engine, position, text_escape(looks.name), looks);
    }
    draw_hold(engine, looks.holding, position + Point{0, -64});
}

void draw_flag(Engine& engine, Point corner, std::string_view country) {
    const auto found = std::ranges::find(countries, country);
    const auto frame = found == countries.end() ? 0 : found - countries.begin() + 1;
    draw_sprite(engine, spr_flags, static_cast<double>(frame), corner);
}

void draw_hold(Engine& engine, std::string_view key, Point corner) {
    if (const Item* item = item_by_key(key); item && item->is_holdable()) {
        draw_sprite(engine, item->sprite, 1, corner);
        draw_sprite(engine, spr_holding, 1, corner);
    }
}

} // namespace tolvane
