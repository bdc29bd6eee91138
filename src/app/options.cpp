/*
 * Turns the command line, the settings file and the environment into the settings of the game or
 * of the service. Small helpers add groups of options to a parser, each bound by reference to a
 * field, so that one parse fills the structs in place. Those structs therefore have to stay where
 * they are until the parse is over. The game's reader also keeps pointers to the service's
 * options, and when no host was named it rebuilds from them the command line and environment for a
 * service of its own. Parser errors leave here as `UsageError`, and a request for help gives an
 * empty result.
 */
#include "app/options.h"

#include "app/log_file.h"
#include "app/settings_file.h"
#include "core/digest/login_digests.h"
#include "platform/platform.h"

#include <CLI/CLI.hpp>

#include <tuple>

namespace tolvane {
namespace {

/// Ten minutes: a player who quits and comes back finds the service still there.
constexpr int default_idle_exit = 600;

// Lets the parser read the settings file through `read_settings_file` in place of its own format.
// The items name no parent section, so each one is matched against the options of the program
// itself.
struct SettingsFileFormat final : CLI::ConfigBase {
    std::vector<CLI::ConfigItem> from_config(std::istream& file) const override {
        std::vector<CLI::ConfigItem> lines;
        for (const Setting& setting : read_settings_file(file)) {
            lines.push_back({.name = setting.name, .inputs = setting.values});
        }
        return lines;
    }
};

// The parser takes an empty string as consent and other text as the complaint. `holds` is a plain
// function pointer, so the lambdas given here can capture nothing; whatever belongs in the message
// goes into `what`, which the validator copies.
CLI::Validator requiring(const std::string& what, bool (*holds)(const std::string& text)) {
    return {
        [=](const std::string& text) { return holds(text) ? "" : "'" + text + "' is not " + what; },
        ""};
}

CLI::Validator port_number() {
    return requiring("a port from 0 to 65535", [](const std::string& text) {
        // Plain digits only: the parser would read "010" as eight.
        const std::optional<int> port = to_int(parse_number(text).value_or(-1), 0, UINT16_MAX);
        // Comparing the text with the number written out again refuses each second spelling of a
        // port: "010" or "80.0" can never equal "10" or "80". Text that is no number becomes -1
        // above, which is below the range.
        return port && std::to_string(*port) == text;
    });
}

CLI::Validator not_empty(const std::string& what) {
    return requiring(what, [](const std::string& text) { return !text.empty(); });
}

CLI::Validator finite_number() {
    return requiring("a number",
                     [](const std::string& text) { return parse_number(text).has_value(); });
}

/// An option that may be repeated, each time with "KEY=TEXT".
void add_definitions(CLI::App& app, const std::string& name, const std::string& form,
                     const std::string& description,
                     const std::function<bool(const std::string& key, std::string text)>& define) {
    // Captures by value, since the parser runs this long after the arguments of `add_definitions`
    // are gone. It gets all the uses of the option together.
    const auto define_all = [=](const std::vector<std::string>& entries) {
        for (const std::string& entry : entries) {
            // Only the first "=" divides, so "a=b=c" defines "a" as "b=c". The text may be empty,
            // as in "a=", but the key may not.
            const std::size_t equals = entry.find('=');
            // The tests for a missing key or "=" come first, so `define` is never called with a
            // broken entry. Its false ends the parse with the same complaint.
            if (equals == 0 || equals == std::string::npos ||
                !define(entry.substr(0, equals), entry.substr(equals + 1))) {
                throw CLI::ValidationError(name, "'" + entry + "' is not a new " + form);
            }
        }
    };
    app.add_option_function<std::vector<std::string>>(name, define_all, description)
        ->type_name(form);
}

/// Takes a definition into `definitions` unless its name is there already.
auto by_short_name(std::vector<service::Definition>& definitions) {
    // Holds a reference to the vector, which has to outlive the parse.
    return [&definitions](const std::string& name, std::string text) {
        // Counted before the entry is added, or each entry would find itself and pass for a
        // repeat. A repeat is added too, but the false returned for it makes `define_all` throw,
        // so those settings are not used.
        const bool is_new =
            std::ranges::count(definitions, name, &service::Definition::short_name) == 0;
        definitions.push_back({name, std::move(text)});
        return is_new;
    };
}

auto by_list_id(std::vector<service::HighscoreList>& lists) {
    return [&lists](const std::string& key, std::string title) {
        std::uint32_t id = 0;
        // A key that is no number fails here before the lists are searched. Identity is that of
        // the number and not of its text.
        const bool is_new = CLI::detail::lexical_cast(key, id) &&
                            std::ranges::count(lists, id, &service::HighscoreList::id) == 0;
        lists.push_back({id, std::move(title)});
        return is_new;
    };
}

/// What the game and the service both take. Returns the options that the service must be given
/// too, of which the secret ones come from the environment as well.
std::vector<CLI::Option*> add_common_options(CLI::App& app, service::Settings& settings) {
    app.set_config("--config", "", "A file of `name = value` lines, named as these options are")
        ->type_name("FILE");
    app.config_formatter(std::make_shared<SettingsFileFormat>());
    // A name in the file that no option has ends the parse, so a misspelt setting is reported and
    // not silently ignored.
    app.allow_config_extras(CLI::config_extras_mode::error);
    app.get_formatter()->column_width(34);

    // The two ports are not among the options returned, so `local_service_of` puts them into
    // neither the arguments nor the environment; they travel in its `settings`.
    app.add_option("--port", settings.port, "The service's port")
        ->check(port_number())
        ->capture_default_str();
    app.add_option("--http-port", settings.http_port, "The port of the service's IP lookup")
        ->check(port_number())
        ->capture_default_str();

    // The group applies to options added from here on, until another helper sets its own. The
    // order in which the helpers are called thus decides the headings in the help.
    app.option_defaults()->group("The same for a service and its players");
    wire::Credentials& credentials = settings.credentials;
    return {
        app.add_option("--game-id", credentials.game_id, "The number of this game")
            ->check(finite_number()),
        app.add_option("--handshake", credentials.handshake,
                       "The four numbers that open a connection")
            ->type_name("A B C D")
            ->delimiter(' ')
            ->check(finite_number()),
        // The complaint does not repeat the value, which is meant to be a secret.
        app.add_option("--login-salt-1", credentials.login_salt_1, "The first salt, in base64")
            ->envname(salt_variables[0])
            ->check(
                [](const std::string& text) { return base64_decode(text) ? "" : "not base64"; }),
        app.add_option("--login-salt-2", credentials.login_salt_2, "The second salt")
            ->envname(salt_variables[1]),
    };
}

/// Where the service keeps its store and its log.
CLI::Option* add_store_dir(CLI::App& app, const std::string& names, service::Settings& settings) {
    // Set before the option is added, because `capture_default_str` copies the value of that
    // moment into the help.
    settings.data_dir = default_data_directory();
    return app
        .add_option(names, settings.data_dir,
                    "Where the service keeps the accounts and worlds, and its log")
        ->type_name("DIR")
        ->check(not_empty("a directory"))
        ->capture_default_str();
}

CLI::Option* add_idle_exit(CLI::App& app, service::Settings& settings, int seconds) {
    settings.idle_exit = seconds;
    return app
        .add_option("--idle-exit", settings.idle_exit,
                    "The service stops after this many seconds without a client; 0 never")
        ->type_name("SECONDS")
        ->check(CLI::Range(0, 365 * 24 * 3600))
        ->capture_default_str();
}

/// Returns the options, which mean nothing to a game but are passed to a service that it starts.
std::vector<CLI::Option*> add_service_options(CLI::App& app, service::Settings& settings) {
    app.option_defaults()->group("The service on this machine");
    // The options are handed out in the order they were added, so this count marks where those of
    // this function begin. With 6 before and 20 at the end, the first 6 are cut off and 14
    // returned. An option added below is passed on to a started service without further work.
    const std::size_t before = app.get_options().size();
    app.add_option("--listen", settings.listen, "The address to listen on; 0.0.0.0 lets friends in")
        ->type_name("ADDRESS")
        ->capture_default_str();
    app.add_option("--moderator", settings.moderators,
                   "An account with moderator's rights; the game's are TL_ and the player's name")
        ->type_name("ACCOUNT")
        ->check(requiring("one account name", [](const std::string& text) {
            return text.find_first_of(" ,") == std::string::npos;
        }));
    app.add_option("--news", settings.news, "The news line of the worlds menu");
    app.add_option("--min-version", settings.min_version, "The oldest client version that may play")
        ->check(finite_number());
    app.add_option("--country", settings.country, "The country code that new players get")
        ->check(requiring("two capital letters",
                          [](const std::string& text) {
                              return text.size() == 2 && std::ranges::all_of(text, [](char c) {
                                         return c >= 'A' && c <= 'Z';
                                     });
                          }))
        ->capture_default_str();
    service::Limits& limits = settings.limits;
    app.add_option("--max-players", limits.players, "How many players may be logged in at once")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--max-connections", limits.connections,
                   "How many connections may be open at once, logged in or not")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // The tuples hold pointers, so that `*bytes` binds the option to the field in `settings` and
    // not to a copy that ends with the loop. The first entry spells out its type, which the other
    // two take over.
    for (const auto& [name, bytes, description] :
         {std::tuple{"--client-queue", &limits.send_queue,
                     "How many bytes may wait for one client before it counts as gone"},
          {"--queued-output", &limits.queued_output,
           "How many bytes the clients' queues may hold together before the slowest go"},
          {"--unfinished-frames", &limits.unfinished_frames,
           "How many bytes of messages not yet whole the clients may hold together"}}) {
        app.add_option(name, *bytes, description)
            ->type_name("BYTES")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
    }
    add_definitions(app, "--achievement", "NAME=TEXT", "Defines an achievement",
                    by_short_name(settings.achievements));
    add_definitions(app, "--statistic", "NAME=TEXT", "Defines a statistic",
                    by_short_name(settings.statistics));
    add_definitions(app, "--highscore-list", "ID=TITLE", "Defines a highscore list",
                    by_list_id(settings.highscore_lists));
    std::vector<CLI::Option*> added = app.get_options();
    added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(before));
    return added;
}

void add_addresses(CLI::App& app, GameSettings& game) {
    // The reference leads into `game`, so an option stays bound to its setting after this table is
    // gone.
    struct Address {
        const char* name;
        std::string& value;
        const char* description;
    };
    const Address addresses[] = {
        {"--support-address", game.support_address, "Whom players are told to write to"},
        {"--forums-address", game.forums_address, "The forums named in a loading hint"},
        {"--web-address", game.service.web_address, "The service's own web site"},
        {"--mail-domain", game.mail_domain, "The domain of the accounts' e-mail addresses"},
        {"--social-page", game.social_page, "What the first link button opens"},
        {"--community-chat", game.community_chat, "What the second link button opens"},
        {"--interstitial-id", game.interstitial_id, "The advertising unit of the interstitial"},
        {"--banner-id", game.banner_id, "The advertising unit of the banner"},
    };
    app.option_defaults()->group("Addresses");
    for (const Address& address : addresses) {
        app.add_option(address.name, address.value, address.description)->capture_default_str();
    }
}

/// False when the help was asked for.
bool parse(CLI::App& app, std::vector<std::string> arguments, std::ostream& help) {
    std::ranges::reverse(arguments); // The parser takes them from the back.
    // `CallForHelp` and `ConfigError` both derive from `CLI::Error`, so their handlers have to
    // stand before the general one.
    try {
        app.parse(std::move(arguments));
        return true;
    } catch (const CLI::CallForHelp&) {
        help << app.help();
        return false;
    } catch (const CLI::ConfigError& error) {
        throw UsageError("The settings file has a line that is no setting: " +
                         std::string(error.what()));
    } catch (const CLI::Error& error) {
        throw UsageError(error.what());
    }
}

/// The options of a game that it passes to a service that it starts.
struct ServiceOptions {
    // The pointers belong to the `CLI::App` and are good only while it lives.
    std::vector<CLI::Option*> shared; ///< Those of the game too.
    std::vector<CLI::Option*> own;    ///< Those of the service alone, as given.
    CLI::Option* store_dir;           ///< Always passed, as are the next two.
    CLI::Option* idle_exit;
};

// An option that was not given has no results and adds nothing, which leaves the service to its
// own default.
void pass_on(const CLI::Option& option, std::vector<std::string>& arguments) {
    const std::string name = "--" + option.get_single_name();
    // Several values of one use, such as the four of `--handshake`, follow the name as separate
    // arguments. An option that was repeated instead, such as `--moderator`, is written once for
    // each value: "--moderator=a", "--moderator=b".
    if (option.results().size() > 1 && option.get_type_size_max() > 1) {
        arguments.push_back(name);
        std::ranges::copy(option.results(), std::back_inserter(arguments));
    } else {
        for (const std::string& value : option.results()) {
            // Joined, so that a value may begin with "-".
            arguments.push_back(name + "=" + value);
        }
    }
}

/// How a game that finds no service starts one with the same settings. The options are passed
/// as they were given; the secret ones go by the environment, which other users cannot read.
LocalServiceOptions local_service_of(service::Settings settings, const ServiceOptions& options) {
    LocalServiceOptions local{.settings = std::move(settings)};
    // The service works from the root directory, so that it holds none of the game's.
    std::error_code unknown;
    // Resolved here, while the game's working directory still gives a relative path its meaning:
    // "store" given in /home/ann becomes /home/ann/store. The log's path and the arguments below
    // build on the result.
    local.settings.data_dir = std::filesystem::absolute(local.settings.data_dir, unknown);
    local.settings.log_file = local.settings.data_dir / "service.log";
    // Written from the settings and not by `pass_on`, so that the game's defaults reach the
    // service too. Without this a started service would take its own idle time of 0 and never
    // stop.
    local.arguments = {"--store-dir=" + local.settings.data_dir.string(),
                       "--idle-exit=" + std::to_string(local.settings.idle_exit),
                       "--log=" + local.settings.log_file.string()};
    std::vector<const CLI::Option*> given(options.own.begin(), options.own.end());
    given.insert(given.end(), {options.store_dir, options.idle_exit});
    for (const CLI::Option* option : given) {
        // Counts a value from the settings file as well as one from the command line. Only the
        // names are kept.
        if (option->count() > 0) {
            local.given.push_back("--" + option->get_single_name());
        }
    }
    for (const CLI::Option* option : options.own) {
        pass_on(*option, local.arguments);
    }
    for (const CLI::Option* option : options.shared) {
        // An option with an environment name is a secret and stays off the command line, wherever
        // its value came from. The count keeps `front` from an empty list.
        if (option->get_envname().empty()) {
            pass_on(*option, local.arguments);
        } else if (option->count() > 0) {
            local.environment.emplace_back(option->get_envname(), option->results().front());
        }
    }
    return local;
}

} // namespace

std::optional<GameOptions> read_game_options(std::vector<std::string> arguments,
                                             std::ostream& help) {
    // How an updater starts the game; see `shs_update_has_updated`.
    if (!arguments.empty() && arguments.front() == "-update") {
        // Dropped only as the first argument, and before the parse, since no option has this name.
        arguments.erase(arguments.begin());
    }

    GameOptions options;
    ClientSettings& client = options.game.service;
    // Receives the options that game and service share, even when a host is named; the game's part
    // is copied out after the parse.
    service::Settings service;
    CLI::App app("Tolvane: build, trade and fight in worlds shared with other players.", "tolvane");
    const CLI::Option* host =
        app.add_option("--host", client.host,
                       "The service to play on; without it, the one on this machine")
            ->check(not_empty("a host"));
    app.add_option("--fallback-port", client.fallback_port, "Tried when the port does not answer")
        ->check(port_number())
        ->capture_default_str();
    const CLI::Option* ip_lookup =
        app.add_option("--ip-lookup-host", options.game.ip_lookup_host,
                       "Who tells the game its address; by default the service")
            ->type_name("HOST[:PORT]");
    app.add_flag("--debug", options.debug, "Write what the client does to standard error");
    options.data_dir = default_data_directory();
    app.add_option("--data-dir", options.data_dir,
                   "Where this player's settings are kept (save.ini, the keyring's entry)")
        ->type_name("DIR")
        ->check(not_empty("a directory"))
        ->capture_default_str();
    // Members in braces are initialised in the order written, which the option count and the
    // help's groups in these helpers rely on.
    const ServiceOptions passed{.shared = add_common_options(app, service),
                                .own = add_service_options(app, service),
                                .store_dir = add_store_dir(app, "--store-dir", service),
                                .idle_exit = add_idle_exit(app, service, default_idle_exit)};
    add_addresses(app, options.game);
    if (!parse(app, std::move(arguments), help)) {
        return std::nullopt;
    }

    // Has to precede `aim_at_service`, which reads it to decide whether the lookup follows the
    // service.
    options.ip_lookup_named = !ip_lookup->empty();
    // Copied before `service` is moved from below.
    client.credentials = service.credentials;
    aim_at_service(options, client.host, service.port, service.http_port);
    if (host->empty()) {
        options.local_service = local_service_of(std::move(service), passed);
    }
    return options;
}

std::optional<service::Settings> read_service_options(std::vector<std::string> arguments,
                                                      std::ostream& help) {
    service::Settings settings;
    CLI::App app("Keeps the accounts and worlds of Tolvane, and connects its players.",
                 "tolvane-service");
    // Here `--data-dir` is a second name for the store. In the game that name is taken by the
    // player's own files, so only `--store-dir` is used there.
    add_store_dir(app, "--store-dir,--data-dir", settings);
    add_common_options(app, settings);
    add_service_options(app, settings);
    // A service started by hand runs until it is stopped, while one started by a game is told its
    // idle time.
    add_idle_exit(app, settings, 0);
    app.add_option("--log", settings.log_file,
                   "Where to write what the service does, begun anew past " +
                       std::to_string(longest_log >> 20) + " MiB; without it, standard error")
        ->type_name("FILE")
        ->check(not_empty("a file"));
    return parse(app, std::move(arguments), help) ? std::optional(settings) : std::nullopt;
}

std::string lookup_host_of(const std::string& host, int http_port) {
    const bool is_ipv6 = host.find(':') != std::string::npos;
    return (is_ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(http_port);
}

void aim_at_service(GameOptions& options, const std::string& host, int port, int http_port) {
    // The flag stays false when the lookup follows the service, so a later call with other ports
    // moves the lookup along.
    if (!options.ip_lookup_named) {
        options.game.ip_lookup_host = lookup_host_of(host, http_port);
    }
    // `host` may be this very string, as it is when `read_game_options` calls; assigning it to
    // itself changes nothing.
    options.game.service.host = host;
    options.game.service.port = port;
}

} // namespace tolvane
