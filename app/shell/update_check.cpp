/*
 * Decides whether a published version is newer than this build, and remembers one lookup result
 * per key. A response passes through newerVersionFromResponse, which checks the status, has
 * versionFromBody validate the text, and compares the numbers by way of versionParts.
 * LatestVersionCache does no fetching itself: it runs the function it is given on a key's first
 * request, queues callbacks while that is pending, and answers from the stored result afterwards.
 * It takes no lock, so its calls and the fetch's answer belong on one thread.
 */
#include "app/shell/update_check.h"

#include <array>

#include "app/data/numbers.h"

#ifndef TESSARO_DOWNLOADS_URL
#error "the build sets TESSARO_DOWNLOADS_URL"
#endif
#ifndef TESSARO_APP_VERSION
#error "the build sets TESSARO_APP_VERSION"
#endif

namespace tessaro {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Missing or non-numeric parts stay 0: "1.10.2+7" gives {1, 10, 2} and "2.x" gives {2, 0, 0}. With
// only two dotted groups the build becomes the third part, so "1.2+45" gives {1, 2, 45}.
std::array<std::int64_t, 3> versionParts(std::string_view text) {
    std::array<std::int64_t, 3> parts{0, 0, 0};
    std::size_t index = 0;
    std::size_t start = 0;
    while (index < parts.size()) {
        const std::size_t end = text.find_first_of(".+", start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        const bool whole = !part.empty() && std::all_of(part.begin(), part.end(), isDigit);
        parts[index++] = whole ? parseWholeNumber(part).value_or(0) : 0;
        if (end == std::string_view::npos) break;
        // After a trailing separator this equals the text's length, which substr still accepts;
        // the part is then empty and counts as 0.
        start = end + 1;
    }
    return parts;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string_view appVersion() {
    return TESSARO_APP_VERSION;
}

std::string_view downloadsAddress() {
    return TESSARO_DOWNLOADS_URL;
}

std::string versionFileAddress() {
    return std::string(downloadsAddress()) + std::string(kProductKey) + ".version";
}

std::string installerAddress() {
    return std::string(downloadsAddress()) + std::string(kProductKey) + "-setup.exe";
}

bool isNewerVersion(std::string_view remote, std::string_view current) {
    // Arrays compare part by part as numbers, so 1.10.0 is above 1.9.9; equal versions are not
    // newer.
    return versionParts(remote) > versionParts(current);
}

std::optional<std::string> versionFromBody(std::string_view body) {
    // Measured before trimming, so surrounding white space counts towards the limit.
    if (body.size() > 64) return std::nullopt;
    while (!body.empty() && isSpace(body.front())) body.remove_prefix(1);
    while (!body.empty() && isSpace(body.back())) body.remove_suffix(1);
    std::string_view version = body;
    const std::size_t plus = body.find('+');
    if (plus != std::string_view::npos) {
        const std::string_view build = body.substr(plus + 1);
        // "1.4+b7" passes; "1.4+" has an empty build, and in "1.4+2+3" the second plus is not
        // alphanumeric.
        if (build.empty() || !std::all_of(build.begin(), build.end(), isAlnum)) return std::nullopt;
        version = body.substr(0, plus);
    }
    // True while the current group has a digit. It refuses ".1" and "1..2" at the dot, and "1." or
    // an empty text after the loop.
    bool groupHasDigit = false;
    for (char c : version) {
        if (isDigit(c)) {
            groupHasDigit = true;
        } else if (c == '.' && groupHasDigit) {
            // A fourth part (1.2.3.4) is a version too; the comparison reads the first three.
            groupHasDigit = false;
        } else {
            return std::nullopt;
        }
    }
    if (!groupHasDigit) return std::nullopt;
    // The trimmed text is returned with its build suffix, not just the part checked above.
    return std::string(body);
}

std::optional<std::string> newerVersionFromResponse(int status, std::string_view body) {
    if (status != 200) return std::nullopt;
    auto version = versionFromBody(body);
    if (!version || !isNewerVersion(*version)) return std::nullopt;
    return version;
}

void LatestVersionCache::request(const std::string& key, const Fetch& fetch, Callback callback) {
    const auto found = lookups_.find(key);
    if (found != lookups_.end()) {
        if (found->second.done) {
            callback(found->second.result);
        } else {
            found->second.waiting.push_back(std::move(callback));
        }
        return;
    }
    // Queued before the fetch starts, so that a fetch answering at once finds this callback
    // waiting.
    lookups_[key].waiting.push_back(std::move(callback));
    fetch([this, key](const Result& result) {
        Lookup& lookup = lookups_[key];
        if (lookup.done) return;
        lookup.done = true;
        lookup.result = result;
        // The list is moved out and the result stored before any callback runs: one that requests
        // the same key again is answered directly and does not change the list being walked.
        const std::vector<Callback> waiting = std::move(lookup.waiting);
        lookup.waiting.clear();
        for (const Callback& c : waiting) c(result);
    });
}

std::optional<LatestVersionCache::Result> LatestVersionCache::finished(const std::string& key) const {
    const auto found = lookups_.find(key);
    if (found == lookups_.end() || !found->second.done) return std::nullopt;
    // The outer optional is set even when the result is empty, which tells a finished lookup that
    // found nothing from a pending one.
    return found->second.result;
}

}  // namespace tessaro
