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
    // Drawn a page at a time: a monthly fee run makes an id for every student, and a call into the system
    // for each cost more than the run itself.
    struct Pool {
        unsigned char bytes[4096];
        std::size_t used = sizeof bytes;
    };
    thread_local Pool pool;
    std::string id;
    id.reserve(kIdLength);
    while (id.size() < static_cast<std::size_t>(kIdLength)) {
        if (pool.used == sizeof pool.bytes) {
            secureRandomBytes(pool.bytes, sizeof pool.bytes);
            pool.used = 0;
        }
        const unsigned b = pool.bytes[pool.used++];
        if (b < kLimit) id.push_back(kIdAlphabet[b % 36]);
    }
    return id;
}

}  // namespace tessaro
