#include "app/data/ids.h"

#include <cerrno>
#include <stdexcept>

#ifdef _WIN32
#include <bcrypt.h>
#include <windows.h>
#else
#include <sys/random.h>
#endif

namespace tessaro {

void secureRandomBytes(unsigned char* out, std::size_t size) {
#ifdef _WIN32
    if (!BCRYPT_SUCCESS(
            BCryptGenRandom(nullptr, out, static_cast<ULONG>(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
        throw std::runtime_error("the system random source failed");
    }
#else
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = getrandom(out + done, size - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the system random source failed");
        }
        done += static_cast<std::size_t>(got);
    }
#endif
}

std::string newId() {
    // 252 is the largest multiple of 36 that fits a byte; bytes at or above it are drawn again so that
    // every character stays equally likely.
    constexpr unsigned kLimit = 252;
    std::string id;
    id.reserve(kIdLength);
    unsigned char pool[32];
    std::size_t used = sizeof pool;
    while (id.size() < static_cast<std::size_t>(kIdLength)) {
        if (used == sizeof pool) {
            secureRandomBytes(pool, sizeof pool);
            used = 0;
        }
        const unsigned b = pool[used++];
        if (b < kLimit) id.push_back(kIdAlphabet[b % 36]);
    }
    return id;
}

}  // namespace tessaro
