// One run of a game: everything the engine knows, and the frame that moves it on. A restart is
// the end of one Engine and the making of another on the same host.
#pragma once

#include "engine/collision.h"
#include "engine/draw.h"
#include "engine/host.h"
#include "engine/instances.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/rooms.h"
#include "engine/sockets.h"
#include "engine/text.h"

namespace tolvane {

/// The face that is packaged with the game, and the standard font's.
inline constexpr std::string_view house_face = "Quicksand";

struct EngineOptions {
    bool debug_mode = false;
    std::uint64_t seed = 0;
    std::vector<std::string> arguments; ///< The command line, without the program's name.
    double game_id = 0;
    std::string working_directory;
    std::string temp_directory;
    std::string program_directory;
};

/// The parts of a frame, in their order.
enum class Phase { between_frames, asynchronous, alarm, key, pointer, step, collision, draw, gui };

enum class RunState { running, restart, quit };

/// A number that many games keep, and whether and under what caption their HUD should show it.
struct Tally {
    double amount = 0;
    bool shown = false;
    std::string caption;
};

struct Tallies {
    Tally score{.caption = "Score"};
    Tally lives{.caption = "Lives"};
    Tally health{.amount = 100, .caption = "Health"};
};

struct Engine {
    explicit Engine(Host machine, EngineOptions chosen = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Host host;
    EngineOptions options;

    ResourceTable<ObjectId, Object> objects;
    ResourceTable<RoomId, Room> rooms;
    ResourceTable<SpriteId, Sprite> sprites;
    ResourceTable<FontId, Font> fonts;
    ResourceTable<SoundId, Sound> sounds;
    ResourceTable<ScriptId, Script> scripts;
    Font standard_font{.name = "standard", .face = std::string(house_face), .bold = true};

    int room_speed = 60; ///< Frames a second.
    RoomId room = RoomId::none;
    RoomId next_room = RoomId::none;
    std::array<View, view_count> views; ///< The room's, until the game moves them.
    int view_current = 0;               ///< The one being drawn.
    Rect gui_area = picture_area;       ///< The coordinates of the GUI layer.

    SpriteId pointer_sprite = SpriteId::none; ///< Drawn at the pointer, over the GUI layer.
    Tallies tallies;

    Instances instances;
    CollisionGrid grid;
    Input input;
    Pen pen;
    Surfaces surfaces;
    Sockets sockets;
    Random random;

    // What the asynchronous event that is running is about.
    Received received;
    HttpReply http_reply;
    AdvertisingResult advertising_result;

    Phase phase = Phase::between_frames;
    RunState state = RunState::running;
    std::string last_error;
    std::string plain_text; ///< Scratch for laying text out, so that drawing allocates nothing.
};

/// Starts the room with the lowest number, then runs the game-start events.
void engine_start(Engine& engine);

/// Runs one frame: input; asynchronous events; alarms; key and pointer events; step; motion;
/// collisions; draw; draw GUI; then a pending room change. Within one kind of event, older
/// instances come first. If the frame ends the run, the game-end events have run on return.
RunState engine_frame(Engine& engine);

/// Ends the run at the end of this frame, asking for a new one.
void game_restart(Engine& engine);

/// Ends the program at the end of this frame.
void game_quit(Engine& engine);

/// Calls a script and returns its result; a missing value when there is no such script.
Value script_call(Engine& engine, ScriptId script, std::span<const Value> arguments = {});
Value script_call(Engine& engine, ScriptId script, std::initializer_list<Value> arguments);

std::int64_t clock_microseconds(const Engine& engine);
std::int64_t clock_milliseconds(const Engine& engine);

/// An unknown sound is silent, here and in `sound_stop`.
void sound_play(Engine& engine, SoundId sound, bool loop = false);
void sound_stop(Engine& engine, SoundId sound);
void sound_stop_all(Engine& engine);

} // namespace tolvane
