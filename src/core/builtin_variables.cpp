/*
 * Gets and sets built-in variables by name. The `writables` table is searched first, and a name
 * found there leads straight to a field of the `Instance`, for reading as well as writing. For a
 * name outside the table, a set does nothing, while a get builds lists of readings, the instance's
 * shape first and then the engine's groups, until one holds the name. The readings are made anew
 * from the engine's state on every get that needs them, so they cannot go stale, but such a get
 * costs more than one of a table field.
 */
#include "core/builtin_variables.h"

#include "engine/engine.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

// The type of the field picks the overload, so a field of a new type in `writables` does not
// compile until it has an `assign` of its own. This one stores the number unchecked and relies on
// the caller to keep out infinities and NaN.
void assign(double& field, double number) {
    field = number;
}

void assign(bool& field, double number) {
    field = is_true(number);
}

void assign(Color& field, double number) {
    field = to_color(number);
}

// A number for which `to_int` has no result leaves the field as it was.
void assign(int& field, double number) {
    field = to_int(number).value_or(field);
}

// Unlike the `int` overload, a number that `to_int` cannot convert does not keep the old value
// here: the instance ends up with no sprite.
void assign(SpriteId& field, double number) {
    field = SpriteId{to_int(number).value_or(number_of(SpriteId::none))};
}

// Reading and writing both go through `double`, whatever the type of the field, so a `visible` of
// true reads as 1.
struct Writable {
    std::string_view name;
    double (*get)(const Instance& instance);
    void (*set)(Instance& instance, double number);
};

// The field is a template argument and not a captured value, because only lambdas without captures
// convert to the plain function pointers that `Writable` holds.
template <auto field>
constexpr Writable writable(std::string_view name) {
    return {name, [](const Instance& instance) { return static_cast<double>(instance.*field); },
            [](Instance& instance, double number) { assign(instance.*field, number); }};
}

// This table alone decides what can be set. A name such as "score" can be read through the groups
// below, but setting it has no effect because it is not listed here.
constexpr Writable writables[] = {
    writable<&Instance::x>("x"),
    writable<&Instance::y>("y"),
    writable<&Instance::visible>("visible"),
    writable<&Instance::depth>("depth"),
    writable<&Instance::sprite_index>("sprite_index"),
    writable<&Instance::image_index>("image_index"),
    writable<&Instance::image_speed>("image_speed"),
    writable<&Instance::image_xscale>("image_xscale"),
    writable<&Instance::image_yscale>("image_yscale"),
    writable<&Instance::image_angle>("image_angle"),
    writable<&Instance::image_alpha>("image_alpha"),
    writable<&Instance::image_blend>("image_blend"),
    writable<&Instance::timeline_index>("timeline_index"),
    writable<&Instance::timeline_position>("timeline_position"),
    writable<&Instance::timeline_speed>("timeline_speed"),
};

struct Reading {
    std::string_view name;
    Value value;
};

using Readings = std::vector<Reading>;

/// An empty sprite stands in for none.
const Sprite& sprite_or_empty(const Engine& engine, SpriteId id) {
    // Static, because the function returns a reference that must outlive the call.
    static const Sprite empty{.frames = 0};
    const Sprite* sprite = engine.sprites.find(id);
    return sprite ? *sprite : empty;
}

Readings shape_readings(const Engine& engine, const Instance& instance) {
    const Sprite& sprite = sprite_or_empty(engine, instance.sprite_index);
    // An instance without bounds gets a box of no size at its own position: at x 40, both
    // `box_left` and `box_right` read 40.
    const Rect box =
        instance_bounds(engine, instance).value_or(Rect::sized(instance.x, instance.y, 0, 0));
    // The sizes and origins follow the scale with its sign, so a sprite 32 wide with an
    // `image_xscale` of -2 gives an `image_width` of -64.
    return {{"image_width", sprite.width * instance.image_xscale},
            {"image_height", sprite.height * instance.image_yscale},
            {"image_origin_x", sprite.origin.x * instance.image_xscale},
            {"image_origin_y", sprite.origin.y * instance.image_yscale},
            {"image_count", sprite.frames},
            {"box_left", box.left},
            {"box_top", box.top},
            {"box_right", box.right},
            {"box_bottom", box.bottom}};
}

/// Every room starts afresh, and its background is stretched over it and stands still.
Readings room_readings(const Engine& engine) {
    const Room& room = room_current(engine);
    const Sprite& background = sprite_or_empty(engine, room.background);
    // A room 640 wide over a background 160 wide gives 4. A background without a width, as when
    // the room has none, gives 1 instead of a division by zero.
    const auto stretch = [](double to, int from) { return from > 0 ? to / from : 1; };
    return {{"room", number_of(engine.room)},
            {"room_width", room.width},
            {"room_height", room.height},
            {"room_title", room.caption},
            {"room_is_kept", false},
            {"backdrop_color", room.color},
            {"backdrop_sprite", number_of(room.background)},
            {"backdrop_shown", background.frames > 0},
            {"backdrop_left", 0},
            {"backdrop_top", 0},
            {"backdrop_width", background.width},
            {"backdrop_height", background.height},
            {"backdrop_xscale", stretch(room.width, background.width)},
            {"backdrop_yscale", stretch(room.height, background.height)},
            {"backdrop_tiled", false},
            {"backdrop_tint", white},
            {"backdrop_alpha", 1}};
}

Readings view_readings(const Engine& engine) {
    // The readings from `view_shown` on describe the first view alone, whichever one is being
    // drawn. Only `views_in_use` looks at all the views. `front` needs at least one to exist.
    const View& view = engine.views.front();
    return {{"views_in_use", std::ranges::any_of(engine.views, &View::visible)},
            {"view_being_drawn", engine.view_current},
            {"view_shown", view.visible},
            {"view_left", view.area.left},
            {"view_top", view.area.top},
            {"view_width", view.area.width()},
            {"view_height", view.area.height()},
            {"view_port_left", view.port.left},
            {"view_port_top", view.port.top},
            {"view_port_width", view.port.width()},
            {"view_port_height", view.port.height()}};
}

Readings tally_readings(const Engine& engine) {
    const Tallies& tallies = engine.tallies;
    return {{"score", tallies.score.amount},           {"score_shown", tallies.score.shown},
            {"score_caption", tallies.score.caption},  {"lives", tallies.lives.amount},
            {"lives_shown", tallies.lives.shown},      {"lives_caption", tallies.lives.caption},
            {"health", tallies.health.amount},         {"health_shown", tallies.health.shown},
            {"health_caption", tallies.health.caption}};
}

Readings keyboard_readings(const Engine& engine) {
    const Input& input = engine.input;
    const std::size_t typed_count = utf8_length(input.typed);
    // Falls back to 0 as soon as the last key is released, while `key_last` goes on naming it.
    return {{"key_held", input.keys.held(input.last_key) ? number_of(input.last_key) : 0},
            {"key_last", number_of(input.last_key)},
            {"key_any_held", input.keys.any_held()},
            {"key_any_pressed", input.keys.any_pressed()},
            {"key_shift", input.keys.held(Key::shift)},
            {"key_control", input.keys.held(Key::control)},
            {"key_alt", input.keys.held(Key::alt)},
            {"typed_text", input.typed},
            {"typed_last", typed_count > 0 ? utf8_slice(input.typed, typed_count - 1) : ""}};
}

Readings pointer_readings(const Engine& engine) {
    const Input& input = engine.input;
    return {{"pointer_x", pointer_in_room(engine).x},
            {"pointer_y", pointer_in_room(engine).y},
            {"pointer_gui_x", pointer_on_gui(engine).x},
            {"pointer_gui_y", pointer_on_gui(engine).y},
            {"pointer_left", input.buttons.held(Button::left)},
            {"pointer_right", input.buttons.held(Button::right)},
            {"pointer_middle", input.buttons.held(Button::middle)},
            {"pointer_any_pressed", input.buttons.any_pressed()},
            {"pointer_wheel_up", input.wheel_up},
            {"pointer_wheel_down", input.wheel_down},
            {"pointer_sprite", number_of(engine.pointer_sprite)}};
}

/// The engine has no mode that would keep a game from the machine's files.
Readings run_readings(const Engine& engine) {
    const AdvertisingResult& advert = engine.advertising_result;
    // A key that the result lacks gives an empty text, where a plain `find` would yield an end
    // iterator that must not be dereferenced.
    const auto advert_field = [&](std::string_view key) {
        return advert.contains(key) ? advert.find(key)->second : "";
    };
    return {{"event_phase", number_of(engine.phase)},
            {"error_shown", !engine.last_error.empty()},
            {"error_text", engine.last_error},
            {"folder_working", engine.options.working_directory},
            {"folder_temporary", engine.options.temp_directory},
            {"folder_program", engine.options.program_directory},
            {"game_id", engine.options.game_id},
            {"game_is_confined", false},
            {"async_socket", number_of(engine.received.socket)},
            {"async_byte_count", engine.received.bytes.size()},
            {"async_http_status", engine.http_reply.status},
            {"async_http_body", engine.http_reply.body},
            {"async_advert_type", advert_field("type")},
            {"async_advert_loaded", advert_field("loaded")}};
}

// The get tries these in order, so the earlier group wins if two share a name. A new group must be
// added here, or its names read as 0. `shape_readings` stays out because it also needs the
// instance.
constexpr std::array engine_groups{room_readings,     view_readings,    tally_readings,
                                   keyboard_readings, pointer_readings, run_readings};

const Writable* find_writable(std::string_view name) {
    const Writable* found = std::ranges::find(writables, name, &Writable::name);
    // The end of the table means that nothing was found, and becomes null so that callers can test
    // the pointer.
    return found == std::end(writables) ? nullptr : found;
}

/// Missing when the name is not among them.
Value pick(const Readings& readings, std::string_view name) {
    const auto found = std::ranges::find(readings, name, &Reading::name);
    return found == readings.end() ? Value() : found->value;
}

} // namespace

Value XServer_variable_local_get(const Engine& engine, const Instance& instance,
                                 std::string_view name) {
    if (const Writable* field = find_writable(name)) {
        return field->get(instance);
    }
    Value value = pick(shape_readings(engine, instance), name);
    for (const auto group : engine_groups) {
        // Once a value is found, the groups that remain are not even built. "score" is missing
        // from the shape, the room and the view, turns up in the tallies, and the last three
        // groups are skipped.
        if (value.is_missing()) {
            value = pick(group(engine), name);
        }
    }
    // A name that no list holds gives the number 0, so the caller cannot tell it from a variable
    // that is 0.
    return value.is_missing() ? Value(0) : value;
}

void XServer_variable_local_set(Instance& instance, std::string_view name, const Value& value) {
    const Writable* field = find_writable(name);
    // Infinities and NaN are stopped here because the `double` fields take any number as it comes,
    // and a NaN in `x` would spoil all later arithmetic with the position.
    if (field && value.is_number() && std::isfinite(value.real())) {
        field->set(instance, value.real());
    }
}

} // namespace tolvane
