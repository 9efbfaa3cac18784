// Argon2id with libsodium's interactive limits: strong enough for a desktop login, quick
// enough (well under a second) that adding and checking users stays interactive.
#include "PasswordHash.h"

#include <sodium.h>
#include <cstdlib>

#include "zqwutil/SecurityUsers.h"

namespace zqwutil::detail {
namespace {

void ensure_sodium() {
  // sodium_init is safe to call repeatedly and from several threads; -1 means no randomness
  // source at all, where no salt could be trusted.
  static const int ready = sodium_init();
  if (ready < 0) std::abort();
}

}  // namespace

Salt NewSalt() {
  ensure_sodium();
  Salt salt{};
  randombytes_buf(salt.data(), salt.size());
  return salt;
}

bool DerivePasswordDigest(std::string_view password, const Salt& salt, Digest& digest) {
  ensure_sodium();
  static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
  return crypto_pwhash(digest.data(), digest.size(), password.data(), password.size(), salt.data(),
                       crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

void Wipe(Digest& digest) { sodium_memzero(digest.data(), digest.size()); }

bool PasswordMatches(std::string_view password, const Salt& salt, const Digest& expected) {
  Digest actual{};
  if (!DerivePasswordDigest(password, salt, actual)) return false;
  const bool same = sodium_memcmp(actual.data(), expected.data(), actual.size()) == 0;
  sodium_memzero(actual.data(), actual.size());
  return same;
}

}  // namespace zqwutil::detail

zqwutil::PasswordHashParameters zqwutil::PasswordHashParametersInUse() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE, detail::kSaltBytes,
          detail::kDigestBytes};
}
