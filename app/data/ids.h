#pragma once

#include <string>

namespace tessaro {

// The 36 characters a record id is made of.
inline constexpr char kIdAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
inline constexpr int kIdLength = 10;

// A new record id: ten characters, each drawn uniformly from kIdAlphabet with the operating system's strong
// random source. Ids are not checked for uniqueness; 36^10 makes a clash practically impossible.
std::string newId();

// Fills `out` with `size` bytes from the operating system's strong random source; throws std::runtime_error
// when the source fails.
void secureRandomBytes(unsigned char* out, std::size_t size);

}  // namespace tessaro
