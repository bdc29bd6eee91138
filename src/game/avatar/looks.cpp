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
Rect plate_area(double name_width) {
    return {1 - name_width / 2, -18, 24 + name_width / 2, -2};
}

Point lift(const NamePlate& plate) {
    return plate.position + lift_by(plate.level);
}

void draw_name(Engine& engine, const NamePlate& plate, std::string_view name) {
    const Point position = lift(plate);
    engine.pen.color = plate_color;
    engine.pen.alpha = 0.6;
    draw_rounded_rectangle(engine, plate_area(plate.width).moved(position), 4);
    draw_flag(engine, position + Point{4 - plate.width / 2, -16}, plate.looks.country);
    engine.pen.alpha = 1;
    engine.pen.color = black;
    draw_text(engine, position + Point{21, -11}, name);
    engine.pen.color = legible(plate.looks.color);
    draw_text(engine, position + Point{20, -10}, name);
}

/// Calls `use` with the name as it is shown: with its escapes resolved, where it has any.
template <typename Use>
auto with_shown_name(std::string_view name, Use use) {
    return name.find('#') == std::string_view::npos ? use(name) : use(text_escape(name));
}

void draw_plate(Engine& engine, const NamePlate& plate) {
    with_shown_name(plate.looks.name,
                    [&](std::string_view shown) { draw_name(engine, plate, shown); });
}

/// Each plate takes the lowest level at which it overlaps none of those before it; where there is
/// none, it stays on the ground level.
void stack(Engine& engine, std::span<NamePlate> plates, PlateStack& stack) {
    stack.clear(plates.size());
    for (NamePlate& plate : plates) {
        plate.width = with_shown_name(
            plate.looks.name, [&](std::string_view shown) { return text_width(engine, shown); });
        plate.level = stack.place(plate_area(plate.width).moved(plate.position));
    }
}

} // namespace

bool avatar_in_view(const Engine& engine, const Instance& avatar) {
    return in_view(engine, drawn_area.moved(avatar.position()));
}

void draw_avatar(Engine& engine, const Instance& avatar, const Looks& looks, bool own,
                 NamePlates& plates) {
    // A landing stops up to a pixel short of the ground, which would show when zoomed in.
    const Point position{avatar.x,
                         is_airborne(avatar.sprite_index) ? avatar.y : std::ceil(avatar.y)};
    draw_sprite(engine, avatar.sprite_index, avatar.image_index, position,
                {.xscale = picture_scale, .yscale = picture_scale});
    draw_hold(engine, looks.holding, position + Point{0, -64});
    plates.waiting.push_back({.position = position, .looks = looks, .own = own});
}

void draw_name_plates(Engine& engine, NamePlates& plates) {
    std::vector<NamePlate>& waiting = plates.waiting;
    const PenGuard guard(engine.pen);
    engine.pen = {.font = fnt_username, .horizontal = Align::centre, .vertical = Align::centre};
    // The own avatar is drawn last, so its plate waits last. It is stacked first, on the ground
    // level, and drawn last, on top.
    const bool own_last = !waiting.empty() && waiting.back().own;
    if (own_last) {
        std::rotate(waiting.begin(), waiting.end() - 1, waiting.end());
    }
    stack(engine, waiting, plates.stack);
    if (own_last) {
        std::rotate(waiting.begin(), waiting.begin() + 1, waiting.end());
    }
    for (const NamePlate& plate : waiting) {
        draw_plate(engine, plate);
    }
    waiting.clear();
}

void draw_flag(Engine& engine, Point corner, std::string_view country) {
    const auto found = std::ranges::find(countries, country);
    const auto frame = found == countries.end() ? 0 : found - countries.begin() + 1;
    draw_sprite(engine, spr_flags, static_cast<double>(frame), corner);
}

void draw_hold(Engine& engine, std::string_view key, Point corner) {
    if (const Item* item = item_by_key(key); item && item->is_holdable()) {
        draw_sprite(engine, item->sprite(), 1, corner);
        draw_sprite(engine, spr_holding, 1, corner);
    }
}

} // namespace tolvane
