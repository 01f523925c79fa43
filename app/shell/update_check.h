#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The program's own version and the product key that names its files on the downloads server.
std::string_view appVersion();
inline constexpr std::string_view kProductKey = "tessaro";

// The downloads folder, set when the program is built (an https address ending in "/"). The default lies
// under a reserved example domain, so that a build nobody configured asks no real server.
std::string_view downloadsAddress();
// The version file and the installer under the downloads folder.
std::string versionFileAddress();
std::string installerAddress();

// Whether `remote` names a higher version than `current`: each is split at "." and "+", the first three parts
// read as whole numbers (anything else, or a missing part, is 0) and compared in order.
bool isNewerVersion(std::string_view remote, std::string_view current = appVersion());

// The version a response body names, when the body is one: at most 64 bytes, and once trimmed digits with up
// to two dots between groups and an optional "+build" of letters and digits. Anything else names none.
std::optional<std::string> versionFromBody(std::string_view body);

// What a finished check makes of the response: the version when the status is 200, the body names one and it
// is newer than this program; nothing otherwise.
std::optional<std::string> newerVersionFromResponse(int status, std::string_view body);

// The one lookup per product key and process run. The first request starts the fetch; later requests get the
// same result, at once when it is in, or when it arrives. A failed lookup is not repeated.
class LatestVersionCache {
  public:
    using Result = std::optional<std::string>;
    using Callback = std::function<void(const Result&)>;
    // Starts the lookup; it calls the function it is given exactly once with the result.
    using Fetch = std::function<void(Callback done)>;

    void request(const std::string& key, const Fetch& fetch, Callback callback);
    // The result when the lookup of the key is in; nothing while pending or never asked.
    std::optional<Result> finished(const std::string& key) const;

  private:
    struct Lookup {
        bool done = false;
        Result result;
        std::vector<Callback> waiting;
    };
    std::map<std::string, Lookup> lookups_;
};

}  // namespace tessaro
