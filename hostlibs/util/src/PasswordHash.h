// Salted password digests (Argon2id through libsodium) for the security file.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zqwutil::detail {

inline constexpr std::size_t kSaltBytes = 16;
inline constexpr std::size_t kDigestBytes = 32;
using Salt = std::array<unsigned char, kSaltBytes>;
using Digest = std::array<unsigned char, kDigestBytes>;

// A fresh random salt.
Salt NewSalt();
// The digest of password with salt; false when libsodium cannot run (out of memory).
bool DerivePasswordDigest(std::string_view password, const Salt& salt, Digest& digest);
// Overwrites a digest no longer needed, in a way the compiler keeps.
void Wipe(Digest& digest);
// Recomputes and compares in constant time.
bool PasswordMatches(std::string_view password, const Salt& salt, const Digest& expected);

}  // namespace zqwutil::detail
