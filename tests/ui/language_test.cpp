/*
 * Pins down the language of window documents from the single value up to the whole document:
 * values, constants, styles, markup, and the loading that joins them. The lower levels are called
 * directly, with the fixture's `styles` and the theme's constants, while the later tests go
 * through `wle_load`. Malformed input is a fatal error whose exact text is checked, because that
 * text is what leads to the faulty spot. Several tests also hold the language to its less obvious
 * habits, which existing documents may rely on.
 */
#include "ui/markup.h"
#include "ui/ui_fixture.h"

namespace tolvane {
namespace {

/// The default theme's `@c_text`.
constexpr Color theme_text = rgb(100, 71, 27);

using Refusals = std::initializer_list<std::pair<std::string, std::string>>;

// `styles` fills up over a test: a section must be parsed before markup that names its styles.
struct LanguageTest : UiTest {
    const ConstantMap* theme = &ui.constant_map;
    StyleData styles;

    ElementId parse(std::string_view markup, ElementId parent = ElementId::none) {
        // Also becomes the fixture's `root`, which lookups by name start from. The tree before it
        // is not destroyed, so a test that parses in a long loop must do that itself.
        return root = wle_parse_layout(ui, markup, &styles, theme, parent);
    }
};

TEST_F(LanguageTest, Values) {
    const std::pair<std::string_view, Value> cases[] = {
        {"$0000FF", 0x0000FF},
        {"$ffFFff", 0xFFFFFF},
        {"$", 0},
        {"'abc'", "abc"},
        {"\"a b\"", "a b"},
        {"'abé", "ab"},
        {"''", ""},
        {"'", ""},
        {"max", -11},
        {"min", -10},
        {"preferred", -12},
        {"true", 1},
        {"bottom", 1},
        {"crop-center", 1},
        {"scale", 3},
        {"shake", 3},
        {"0.005", 0.005},
        {"-1", -1},
        {"", 0},
        {"@c_text", theme_text},
        {"@f_title", -2},
        {"@txt_guest", "Guest_"},
    };
    // Hexadecimal takes either case, and a bare `$` is 0. A quoted value loses its first and last
    // character whatever the last one is: `'abé` gives `ab`, with both bytes of the é gone. Words
    // are plain numbers and may coincide, as `scale` and `shake` do at 3.
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(wle_parse_value(text, theme), value) << text;
    }
    EXPECT_EQ(theme->size(), 40u);
    // Without a map of constants an `@` name is an error, not a string.
    EXPECT_EQ(fatal_error_of([] { wle_parse_value("@c_text", nullptr); }),
              "Cannot use constants here: @c_text");
}

TEST_F(LanguageTest, Constants) {
    // The first definition of a name wins, so `@a` stays 1. Quotes protect `;`, `:` and line
    // breaks. Line breaks and tabs outside them are dropped but spaces are not, hence the name `
    // @s`. A name without a value is 0, and an entry without its closing `;` is lost.
    EXPECT_EQ(
        wle_parse_valuelist("\r\n\t@a:1;@a:2;@t:'x;\"\n:y';@c:@c_text; @s:3;@e;@lost:4", theme),
        (ConstantMap{{"@a", 1}, {"@t", "x;\"\n:y"}, {"@c", theme_text}, {" @s", 3}, {"@e", 0}}));
    // A section cannot use its own constants: `@b:@a;` looks only in the map passed in, where `@a`
    // is missing. The excerpt after `near` ends after 100 characters, not bytes: two, then 98 of
    // the two-byte é.
    for (const auto& [section, error] : Refusals{
             {"@a:1:2;", "SHWML: Unexpected token ':' near :2;"},
             {"@a\":" + repeated("é", 200),
              "SHWML: Unexpected token '\"' near \":" + repeated("é", 98)},
             {"@a:1;@b:@a;", "Constant does not exist: @a"},
             {"@b: @c_text;", "Cannot read the value ' @c_text' of '@b'"},
             {"@b:$12g;", "Cannot read the value '$12g' of '@b'"},
         }) {
        EXPECT_EQ(fatal_error_of([&] { wle_parse_valuelist(section, theme); }), error);
    }
}

TEST_F(LanguageTest, PropertiesOverwriteButShorthandsOnlyFill) {
    const struct {
        std::string block;
        std::string_view slot;
        Value value;
    } cases[] = {
        {"padding: 20;", "padding-bottom", 20},
        {"padding-left: 5; padding: 20;", "padding-left", 5},
        {"margin: 20; margin-top: 5;", "margin-top", 5},
        {"width: 10; wid\n\tth: 20;", "width", 20},
        {"background: 1; background: 2;", "background-4", 1},
        {"background: 0;", "background-alpha", 1},
        {"background-2: 0;", "background-alpha", 1},
        {"background-alpha: 0.5; background: 0;", "background-alpha", 0.5},
        {"background: 0; background-alpha: 0.5;", "background-alpha", 0.5},
        {"tip-text: 'Enter name';", "tip-text", "Entername"},
    };
    // A property replaces what stands, but a shorthand fills only slots that the block has not
    // set: `padding-left: 5; padding: 20;` keeps the 5, and a second `background` changes nothing.
    // A background colour also sets the background's alpha to 1 unless the block gives one, before
    // or after. Spaces vanish from a style section even inside quotes.
    for (const auto& [block, slot, value] : cases) {
        load("<label name[a] style[s] />", "s: {" + block + "}");
        EXPECT_EQ(wle_get(ui, id("a"), slot), value) << block;
    }
}

TEST_F(LanguageTest, NestedStylesAreNamedByTheirPathAndInheritNothing) {
    // A style is stored under the path of names that leads to it, with only the properties written
    // in its own braces. `bar` counts `height` and `color`, not the `width` of its arrow. The
    // second `bar.arrow` is ignored, or its size would not be 1. A block whose brace is never
    // closed is kept.
    wle_parse_styles("bar:{height:52; arrow:{width:32; hover:{alpha:1;}} color:0;}"
                     "bar.arrow:{x1:1; y1:1;} empty:{} unclosed:{alpha:0;",
                     styles, theme);
    std::map<std::string, std::size_t> sizes;
    for (const auto& [name, style] : styles) {
        sizes[name] = style->size();
    }
    EXPECT_EQ(
        sizes,
        (decltype(sizes){
            {"bar", 2}, {"bar.arrow", 1}, {"bar.arrow.hover", 1}, {"empty", 0}, {"unclosed", 1}}));
    EXPECT_EQ(fatal_error_of([&] { wle_find_style(styles, "Bar"); }), "Undefined style name 'Bar'");
}

TEST_F(LanguageTest, StyleErrors) {
    const std::string error = "Error while parsing styles: ";
    // Positions count from 1 in the section without its spaces: in `a:{width:1}` the value stands
    // at 10. The last case must fail before nesting goes too deep. Its 513th brace, at 3 * 513 =
    // 1539, would make a path of 513 letters and 512 dots, 1025 characters.
    for (const auto& [section, expected] : Refusals{
             {" width: 1; a:{}", error + "property 'width' out of bounds: ' width: 1; a:{}'"},
             {"a: { } }", error + "too many } at pos 5 in code a:{}}"},
             {"a:{colour: 0;}", "Unknown parameter: colour"},
             {"a:{children: 1;}", "Unknown parameter: children"},
             {"a:{color: @nosuch;}", "Constant does not exist: @nosuch"},
             {"a:{width: mxa;}", "Cannot read the value 'mxa' of 'width'"},
             {"a:{tween: 1;}", "Property 'tween' is kept by the layout engine and cannot be set"},
             {"a:{width: 1}", error + "missing ';' at pos 10 near 1}"},
             {"a:{} rest", error + "missing ':' at pos 5 near rest"},
             {repeated("a:{", 100'000),
              error + "style name too long at pos 1539 near {" + repeated("a:{", 33)},
         }) {
        EXPECT_EQ(fatal_error_of([&] { wle_parse_styles(section, styles, theme); }), expected);
    }
}

TEST_F(LanguageTest, ParametersApplyInTheOrderWritten) {
    wle_parse_styles("a:{width:1; height:1; alpha:0;} b:{width:2;}", styles, theme);
    // Later parameters win, whatever their kind. The styles replace the alpha of 0.5 with 0, `b`
    // replaces the width of `a`, and the second `property` then sets the height to 3. Of two names
    // or two states in one bracket the last counts.
    parse("ignored <button name[x, y]property[alpha=0.5] style[a, b]\n"
          "\tproperty[height = 3, tip-text=@txt_username] onopen[a] unerror[a, b]></button>");
    const Element& button = the("y");
    // A button is a label to the engine, and only the tag name still tells them apart.
    EXPECT_EQ(button.element_type, ElementType::label);
    EXPECT_EQ(button.style->tag_name, "button");
    EXPECT_EQ(std::tuple(button.style->width, button.style->height, button.style->alpha),
              std::tuple(2, 3, 0));
    EXPECT_EQ(button.editing->tip_text, "Username");
    // The state refers to the parsed style itself, not to a copy.
    EXPECT_EQ(button.states->on_open, styles["a"]);
    EXPECT_EQ(button.states->on_unerror, styles["b"]);
}

TEST_F(LanguageTest, TextContent) {
    const std::pair<std::string, std::string> cases[] = {
        {"  two\r\n lines ", "two lines "},
        {" \t tab", "\t tab"},
        {"@txt_login", "Login"},
        {"@f_title", "-2"},
        {"\\@txt_login", "@txt_login"},
        {"\\<\\>\\/\\\\\\[\\]\\,\\n", "<>/\\[],\\n"},
        {"and/or", "andor"},
        {"before<arrow />after", "after"},
        {"", ""},
    };
    // Line breaks and leading spaces go, while tabs and trailing spaces stay. Only a leading `@`
    // makes the content a constant, and a backslash takes that meaning away. The pair `\n` is no
    // escape and stays as two characters. An unescaped slash disappears. Text after a child
    // replaces the text before it, and even empty content replaces the `old` of the property.
    for (const auto& [content, text] : cases) {
        EXPECT_EQ(ui.elements[parse("<label property[text='old']>" + content + "</label>")].text,
                  text);
    }
    // A self-closing tag has no content, so the property's text survives.
    parse("<canvas><label name[a] property[text='kept'] /><label>closed<label/></canvas>");
    EXPECT_EQ(the("a").text, "kept");
    // `<label/>`, with no space before the slash, closes the open label. Read as a self-closing
    // tag it would have left that label open.
    EXPECT_EQ(ui.elements[root].children.size(), 2u);
}

TEST_F(LanguageTest, NoEscapedTextIsReadAsMarkupOrAsAConstant) {
    constexpr std::string_view alphabet = "@\\/<>[], \n\r\ta";
    // Reads the number in base 13, lowest digit first, as up to four characters of the alphabet:
    // 13 has the digits 0 and 1 and gives `@` and a backslash. The alphabet holds the characters
    // with a meaning in markup, white space, and one plain letter.
    for (std::size_t code = 0; code < 13 * 13 * 13 * 13; ++code) {
        std::string text;
        for (std::size_t rest = code; rest > 0; rest /= alphabet.size()) {
            text += alphabet[rest % alphabet.size()];
        }
        parse("<label>" + markup_escape(text) + "</label>");
        // Escaping does not protect line breaks and leading spaces, which the parser drops, so
        // they are taken out of the expected text. The breaks go first, because a space behind one
        // then becomes a leading space. A text of spaces alone becomes empty.
        std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
        text.erase(0, text.find_first_not_of(' '));
        ASSERT_EQ(ui.elements[root].text, text);
        // Keeps some 28,000 trees from piling up.
        wle_destroy(ui, root, false);
    }
}

TEST_F(LanguageTest, TextBoxesAreChained) {
    parse("<canvas><textbox name[a] /><canvas><textbox name[b] /></canvas>"
          "<textbox name[c] property[next-enter=1] /></canvas>");
    const auto next = [&](const char* name) {
        return std::pair(the(name).editing->next_tab, the(name).editing->next_enter);
    };
    // The chain follows the order of the markup through all levels, so `b`, nested deeper, still
    // comes between `a` and `c`.
    EXPECT_EQ(next("a"), std::pair(id("b"), id("b")));
    EXPECT_EQ(next("b"), std::pair(id("c"), id("c")));
    // Tab goes round to the first box, but Enter ends at the last one. The `next-enter=1` written
    // in the markup is overwritten by the chaining.
    EXPECT_EQ(next("c"), std::pair(id("a"), ElementId::none));
    parse("<textbox name[alone]></textbox>");
    EXPECT_EQ(next("alone"), std::pair(root, ElementId::none));
    EXPECT_EQ(parse("no tags"), ElementId::none);
}

TEST_F(LanguageTest, MarkupErrors) {
    // Lets `onhover[s]` get as far as the check of the parameter's name. The style is looked up
    // first, so `onhover[t]` reports the style and not the name.
    wle_parse_styles("s:{}", styles, theme);
    for (const auto& [markup, error] : Refusals{
             {"\r\n<lable>x", "Unknown tag name: 'lable' at line 2: ble>x (1)"},
             {"<lable " + repeated("x", 200),
              "Unknown tag name: 'lable' at line 0: ble " + repeated("x", 96) + " (1)"},
             {"<>", "Unknown tag name: '' at line 0: <> (1)"},
             {"é\n<label style>",
              "SHWLS: Unfinished tagname label at position 15 near parameter name style"},
             {"<label name[a>",
              "SHWLS: Unfinished parameter label at position 14 near parameter name name"},
             {"<canvas></label>",
              "SHWLS: Wrong closing tag for 'canvas': label' at line 0: bel> (2)"},
             {"<label\nname[a]>", "Unexpected token '['"},
             {"<label>a, b</label>", "Unexpected token ','"},
             {"<label>]</label>", "Unexpected token ','"},
             {"<label onhover[s]>", "Unknown parameter name 'onhover'"},
             {"<label onhover[t]>", "Undefined style name 't'"},
             {"<label property[padding=1]>", "Trying to access element padding"},
             {"<label property[width]>", "Trying to access element "},
             {"<label>@txt_login\n\t</label>", "Constant does not exist: @txt_login\t"},
             {"<label>a > b", "SHWLS: Unexpected token '>' outside a tag at line 0: >a > b (4)"},
             {"<label <>", "SHWLS: Unexpected token '<' inside a tag at line 0: l <> (1)"},
             {"<label />",
              "SHWLS: Self-closing tag 'label' outside every element at line 0: l /> (2)"},
             {"<label></label />",
              "SHWLS: Tag 'label' is both closing and self-closing at line 0: l /> (2)"},
             {"</label>", "SHWLS: Closing tag 'label' with no element open at line 0: bel> (2)"},
             {"<label></label name[a]>",
              "SHWLS: Parameter 'name' in a closing tag at line 0: ame[a]> (2)"},
             {"<canvas>\n", "SHWLS: The markup ends with 'canvas' still open at line 1: s>\n (4)"},
             {"<label></lab", "SHWLS: The markup ends inside tag 'lab' at line 0: lab (1)"},
         }) {
        EXPECT_EQ(fatal_error_of([&] { parse(markup); }), error);
    }
    // Refused at a limit, so that neither parsing nor a later walk has to go 100,000 levels deep.
    EXPECT_THAT(fatal_error_of([&] { parse(repeated("<canvas>", 100'000)); }),
                testing::StartsWith("SHWLS: Elements are nested too deeply at line 0"));
}

TEST_F(LanguageTest, AWindowKeepsTheConstantsOfItsLoading) {
    wle_set_constant(ui, "c_border", 7);
    // The key is written without its `@`, and a number serves as a key too: the markup reads this
    // one as `@5`.
    wle_set_constant(ui, 5, "five");
    // The sections may come in any order: the styles use a constant that is defined after them.
    // The window's own `@c_text` takes precedence over the theme's.
    root = wle_load(ui, "<layout><canvas style[s]>@5</canvas></layout> ignored "
                        "<styles>s:{color:@c_text; border-color:@c_border;}</styles>"
                        "<constants>@c_text:1;</constants>");
    EXPECT_EQ(ui.elements[root].text, "five");
    EXPECT_EQ(ui.elements[root].area(), picture_area);

    wle_set_constant(ui, "c_border", 8);
    // Filled twice to show that the old children are destroyed and their records used again: the
    // root and two labels make three.
    for (int refill = 0; refill < 2; ++refill) {
        wle_replace_children(ui, root, root,
                             "<label name[a] style[s]></label><label name[b]>@c_border</label>");
    }
    EXPECT_THAT(ui.elements[root].children, ElementsAre(id("a"), id("b")));
    EXPECT_EQ(ui.elements.records.size(), 3u);
    // The refill still sees 7, the border's value at loading, and not the 8 set since. The colour
    // is 1 from the window's own section.
    EXPECT_EQ(std::pair(the("a").style->color, the("a").style->border_color), std::pair(1u, 7u));
    EXPECT_EQ(the("b").text, "7");
    // Only the root of a loaded window has the styles and constants that a refill needs, so an
    // inner element cannot stand in for it.
    EXPECT_EQ(fatal_error_of([&] { wle_replace_children(ui, id("a"), id("a"), ""); }),
              "Style data is -1 (not found). Please check your parameters to wle_parse_layout");

    load("<label name[a]>@c_border</label>");
    // A window loaded after the change does get the new value.
    EXPECT_EQ(the("a").text, "8");
}

TEST_F(LanguageTest, DocumentErrors) {
    // The sections are looked for before anything in them is parsed, and `<constants>` is the
    // first to be missed.
    for (const auto& [text, error] : Refusals{
             {"", "Window document lacks <constants>"},
             {"<constants></constants><styles>", "Window document lacks </styles>"},
             {"</constants><constants>", "Window document has </constants> before <constants>"},
             {document(""), "SHWLS: The markup ends without any element at line 0:  (5)"},
             {document("<label></label><arrow>"),
              "SHWLS: More than one outermost element at line 0: row> (2)"},
         }) {
        EXPECT_EQ(fatal_error_of([&] { wle_load(ui, text); }), error);
    }
}

TEST_F(LanguageTest, DefaultFontsAreLoadedOnceForThoseUnset) {
    // Set before the first loading, which must leave it alone and load only the fonts that are
    // still unset.
    const FontId own = ui.fonts.f_title = engine.fonts.add({.name = "own", .size = 30});
    load("");
    load(
        "<label name[title] property[font=@f_title]>ab</label><label name[small] property[font=-4]>abc</label>");
    EXPECT_EQ(ui.fonts.f_title, own);
    // The limit is 1 while no font has been added, as the next test shows. `own` and the text font
    // make it 3, and the second loading adds none.
    EXPECT_EQ(engine.fonts.limit(), 3);
    EXPECT_EQ(engine.fonts.find(ui.fonts.f_text)->size, 16);
    // Two characters of 20 each, so the title was measured in `own`.
    EXPECT_DOUBLE_EQ(the("title").content_w, 40);
    EXPECT_DOUBLE_EQ(the("small").content_w, 20);
}

TEST_F(LanguageTest, OneUnusableDefaultFontEndsAllLoading) {
    machine.canvas.fonts_load = false;
    load("");
    // The canvas could load fonts again, but the second loading does not try: the limit below is
    // still 1.
    machine.canvas.fonts_load = true;
    load("<label name[a] property[font=@f_text]>abc</label>");
    EXPECT_EQ(engine.fonts.limit(), 1);
    EXPECT_EQ(ui.fonts.f_title, FontId::standard);
    // Three characters of 8 each: the label falls back on the standard font.
    EXPECT_EQ(the("a").content_w, 24);
}

} // namespace
} // namespace tolvane
