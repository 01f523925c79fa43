/*
 * Runs a quick yes-or-no check over JSON texts and holds the answers against a full parse and
 * rewrite by the JSON tree. A yes claims that the tree would write the same bytes back, so it is
 * compared with the tree's own output. A no claims nothing: the text may be malformed, spelled
 * otherwise, or in written form but beyond what the check follows.
 */
#include "app/data/json_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/data/json.h"

namespace tessaro {
namespace {

// What the tree makes of the text, or nothing when it refuses it.
std::optional<std::string> treeWritten(std::string_view text) {
    try {
        return encodeJson(parseJson(text));
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

// Arrays inside one another, the innermost empty: nested(2) is "[[]]".
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The check never says yes to a text that the tree refuses or writes differently.
TEST(WrittenJson, SaysYesOnlyToTextsTheTreeWritesBackAsTheyStand) {
    struct Case {
        std::string text;
        // The answer expected of the check. False does not mean that the tree refuses the text or
        // changes it.
        bool written;
    };
    const Case cases[] = {
        // The written form.
        {R"([{"id":"s1","qty":1.0,"price":1250,"void":false,"note":null,"lines":[]}])", true},
        {R"({"a":{},"b":[[],{}],"c":-7,"d":0,"e":0.5,"f":-0.0,"g":1e+21,"h":1e-7,"i":123456.789})", true},
        {R"(["tab\tline\nquote\"back\\slash\bform\freturn\r","Ünïcödé ✓ 𝄞"])", true},
        {"\"\x7f\"", true},
        {"9223372036854775807", true},
        {"-9223372036854775808", true},
        {"[]", true},
        {"true", true},
        {nested(kMaxJsonDepth), true},
        {"{\"k\":1,\"K\":2,\"k2\":3}", true},
        // Read well, written otherwise.
        {"[1, 2]", false},
        {" []", false},
        {"[]\n", false},
        {"{\"a\" :1}", false},
        {"\"\\u0041\"", false},
        // Written so, but left to the tree: the check follows only the short escapes.
        {"\"\\u001f\"", false},
        {"\"a\\/b\"", false},
        {"-0", false},
        {"1.50", false},
        {"1E+21", false},
        {"1e21", false},
        {"0.10", false},
        {"1000000000000000000000.0", false},
        {"2.0e0", false},
        {"9223372036854775808", false},
        {"-9223372036854775809", false},
        {"{\"k\":1,\"k\":2}", false},
        {"[{\"a\":1,\"b\":{\"a\":2},\"a\":3}]", false},
        {"\xEF\xBB\xBF[]", false},
        // Refused by the tree.
        {"", false},
        {"[1,]", false},
        {"{\"a\":1", false},
        {"[]]", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"-", false},
        {"1e", false},
        {"tru", false},
        {"nul", false},
        {"\"open", false},
        {"\"a\\", false},
        {"\"\x01\"", false},
        {"\"\xC3\"", false},
        {"\"\xED\xA0\x80\"", false},
        {"\"\xC0\xAF\"", false},
        {std::string("\"a\0b\"", 5), false},
        {"{1:2}", false},
        {"{\"a\"}", false},
        {"[1e999]", false},
        {nested(kMaxJsonDepth + 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWrittenJson(c.text), c.written) << c.text;
        const std::optional<std::string> tree = treeWritten(c.text);
        // Only a yes is held against the tree. When the tree refuses the text, tree is empty and
        // equals no text, so a wrong yes fails here too.
        if (isWrittenJson(c.text)) {
            EXPECT_EQ(tree, c.text) << c.text;
        }
    }
}

TEST(WrittenJson, LeavesObjectsWithManyKeysToTheTree) {
    std::string many = "{";
    for (int i = 0; i < 100; ++i)
        many += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    many += "}";
    // Proves first that the text is in written form, so the no below comes from the number of keys
    // and not from a slip in the spelling.
    ASSERT_EQ(treeWritten(many), many);
    EXPECT_FALSE(isWrittenJson(many));
}

}  // namespace
}  // namespace tessaro
