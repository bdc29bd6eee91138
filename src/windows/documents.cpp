#include "windows/documents.h"

#include "engine/assets.h"
#include "engine/report.h"
#include "engine/text.h"
#include "ui/markup.h"
#include "windows/window_kinds.h"

#include <map>

namespace tolvane {
namespace {

struct Assembly {
    std::map<std::string_view, std::string_view> definitions;
    std::string document;
};

/// Takes from `text` what stands before the first `mark`, and the mark; all of it if it has none.
std::string_view take_until(std::string_view& text, std::string_view mark) {
    const std::string_view taken = text.substr(0, text.find(mark));
    text.remove_prefix(std::min(taken.size() + mark.size(), text.size()));
    return taken;
}

std::string_view take_word(std::string_view& text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return take_until(text, " ");
}

void expand(Assembly& assembly, std::string_view text);

void expand_file(Assembly& assembly, std::string_view file) {
    expand(assembly, asset("windows/" + std::string(file)));
}

void expand_definition(Assembly& assembly, std::string_view name) {
    const auto found = assembly.definitions.find(name);
    if (found == assembly.definitions.end()) {
        throw FatalError("A built-in window does not define " + std::string(name));
    }
    expand(assembly, found->second);
}

void expand_for_each(Assembly& assembly, std::string_view name, std::string_view characters) {
    for (const char character : characters) {
        const std::string label = markup_escape(text_escape({&character, 1}));
        assembly.definitions["character"] = label;
        expand_definition(assembly, name);
        assembly.definitions.erase("character");
    }
}

void expand_line(Assembly& assembly, std::string_view line) {
    while (!line.empty()) {
        assembly.document += take_until(line, "{{");
        if (!line.empty()) {
            expand_definition(assembly, take_until(line, "}}"));
        }
    }
}

void expand(Assembly& assembly, std::string_view text) {
    while (!text.empty()) {
        const std::string_view line = take_until(text, "\n");
        std::string_view rest = line;
        const std::string_view directive = take_word(rest);
        if (directive == "%include") {
            expand_file(assembly, rest);
        } else if (directive == "%define") {
            const std::string_view name = take_word(rest);
            assembly.definitions[name] = rest.empty() ? take_until(text, "%end") : rest;
        } else if (directive == "%each") {
            const std::string_view name = take_word(rest);
            expand_for_each(assembly, name, rest);
        } else if (directive != "%%") {
            expand_line(assembly, line);
            assembly.document += text.empty() ? "" : "\n";
        }
    }
}

} // namespace

std::string built_in_document(WindowType type) {
    Assembly assembly;
    expand_file(assembly, window_kinds.at(type).document);
    return assembly.document;
}

} // namespace tolvane
