// Reads documents at the size limit in several shapes through parseJson and reports the time of each, so that
// no shape of stored document can make start-up slow. Run: build/bench/json_parse_bench
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/data/data_folder.h"
#include "app/data/json.h"

namespace {

constexpr std::size_t kLimit = tessaro::kMaxDocumentBytes;

// Joins the pieces with commas between the two brackets until the text reaches 64 bytes below the
// limit. Each piece receives its index, so a shape can vary from one element to the next: the
// short keys begin as {"0":1,"1":1, while the identical keys ignore the index.
std::string build(const std::function<std::string(std::size_t)>& piece, const char* open, const char* close) {
    std::string text = open;
    for (std::size_t i = 0; text.size() < kLimit - 64; ++i) {
        if (i) text += ',';
        text += piece(i);
    }
    text += close;
    return text;
}

// The text is complete before the clock starts, so the time of building it is not counted.
void run(const char* name, const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t size = 0;
    try {
        size = tessaro::parseJson(text).size();
    } catch (const tessaro::JsonError& e) {
        // A refusal ends only this shape; main goes on to the next one.
        std::printf("%-34s refused: %s\n", name, e.what());
        return;
    }
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-34s %8.1f ms  %9zu bytes  %8zu top-level values\n", name, ms, text.size(), size);
}

}  // namespace

int main() {
    run("object of short keys",
        build([](std::size_t i) { return "\"" + std::to_string(i) + "\":1"; }, "{", "}"));
    run("object of identical keys", build([](std::size_t) { return std::string("\"k\":1"); }, "{", "}"));
    run("array of small numbers", build([](std::size_t) { return std::string("1"); }, "[", "]"));
    run("array of reals", build([](std::size_t i) { return std::to_string(i) + ".25e-3"; }, "[", "]"));
    run("array of empty objects", build([](std::size_t) { return std::string("{}"); }, "[", "]"));
    run("array of 60-deep nests",
        build([](std::size_t) { return std::string(60, '[') + std::string(60, ']'); }, "[", "]"));
    run("array of records", build(
                                [](std::size_t i) {
                                    return "{\"id\":\"" + std::to_string(i) +
                                           "\",\"name\":\"Student name\",\"balance\":1200,\"active\":true}";
                                },
                                "[", "]"));
    // Two quotes and kLimit - 2 letters make exactly kLimit bytes.
    run("one long string", "\"" + std::string(kLimit - 2, 'x') + "\"");
    // An escape takes six bytes and is added only while the contents are below kLimit - 8, so they
    // end at kLimit - 3 at most, and the two quotes bring the text to kLimit - 1 at most.
    run(
        "string of escapes", "\"" + [] {
            std::string s;
            while (s.size() < kLimit - 8) s += "\\u00e9";
            return s;
        }() + "\"");
    return 0;
}
