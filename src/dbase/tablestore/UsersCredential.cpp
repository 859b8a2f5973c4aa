// The stored form of a user's credential: a salted PBKDF2-HMAC-SHA256 hash, written as
// "pbkdf2$<iterations>$<salt>$<hash>" with a 12-byte salt and a 24-byte hash in base64, 63
// characters in all, so that it fits strPassword's 64. The iteration count travels with the
// hash, so it can be raised for new hashes while old ones still verify.
#include "dbase/tablestore/Users.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr std::string_view Scheme = "pbkdf2";
constexpr int Iterations = 600000;
// A stored count above this is refused rather than run: the row may come from anywhere.
constexpr int MaxIterations = 10000000;
constexpr int SaltBytes = 12;
constexpr int HashBytes = 24;
// Whole groups of three bytes, so base64 needs no padding.
static_assert(SaltBytes % 3 == 0 && HashBytes % 3 == 0);
constexpr int SaltChars = SaltBytes / 3 * 4;
constexpr int HashChars = HashBytes / 3 * 4;

std::string Base64(const unsigned char* bytes, int count)
{
    if (count > HashBytes)
        return {};
    unsigned char text[HashChars + 1]; // EVP_EncodeBlock ends its text with a NUL
    const int length = EVP_EncodeBlock(text, bytes, count);
    return std::string(reinterpret_cast<const char*>(text), std::size_t(length));
}

// Exactly `count` bytes from `text`, which must be their unpadded base64 form.
bool FromBase64(std::string_view text, unsigned char* bytes, int count)
{
    if (text.size() != std::size_t(count / 3 * 4))
        return false;
    const std::string input(text);
    unsigned char decoded[HashBytes > SaltBytes ? HashBytes : SaltBytes];
    if (count > int(sizeof decoded) ||
        EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(input.data()), int(input.size())) != count)
        return false;
    std::memcpy(bytes, decoded, std::size_t(count));
    return true;
}

bool Derive(const char* credential, const unsigned char* salt, int iterations, unsigned char* hash)
{
    return PKCS5_PBKDF2_HMAC(credential, int(std::strlen(credential)), salt, SaltBytes, iterations, EVP_sha256(),
                             HashBytes, hash) == 1;
}

// The parts of a stored form; false when `stored` is not one.
bool ParseStored(std::string_view stored, int& iterations, unsigned char* salt, unsigned char* hash)
{
    const std::size_t schemeEnd = stored.find('$');
    if (schemeEnd == std::string_view::npos || stored.substr(0, schemeEnd) != Scheme)
        return false;
    stored.remove_prefix(schemeEnd + 1);
    const std::size_t countEnd = stored.find('$');
    if (countEnd == std::string_view::npos)
        return false;
    const char* countBegin = stored.data();
    auto [end, error] = std::from_chars(countBegin, countBegin + countEnd, iterations);
    if (error != std::errc() || end != countBegin + countEnd || iterations < 1 || iterations > MaxIterations)
        return false;
    stored.remove_prefix(countEnd + 1);
    const std::size_t saltEnd = stored.find('$');
    if (saltEnd == std::string_view::npos)
        return false;
    return FromBase64(stored.substr(0, saltEnd), salt, SaltBytes) &&
           FromBase64(stored.substr(saltEnd + 1), hash, HashBytes);
}

} // namespace

bool Users::SetPassword(const char* credential)
{
    if (credential == nullptr)
        return false;
    unsigned char salt[SaltBytes];
    unsigned char hash[HashBytes];
    if (RAND_bytes(salt, SaltBytes) != 1 || !Derive(credential, salt, Iterations, hash))
        return false;
    std::string stored = std::string(Scheme) + "$" + std::to_string(Iterations) + "$" + Base64(salt, SaltBytes) +
                         "$" + Base64(hash, HashBytes);
    static_assert(Iterations < 1000000 && Scheme.size() + 1 + 6 + 1 + SaltChars + 1 + HashChars <= 64,
                  "the stored form must fit strPassword");
    SetstrPassword(stored.c_str());
    OPENSSL_cleanse(hash, sizeof hash);
    return true;
}

bool Users::PasswordMatches(const char* credential)
{
    if (credential == nullptr)
        return false;
    int iterations = 0;
    unsigned char salt[SaltBytes];
    unsigned char stored[HashBytes];
    unsigned char offered[HashBytes];
    if (!ParseStored(GetstrPassword(), iterations, salt, stored) || !Derive(credential, salt, iterations, offered))
        return false;
    const bool same = CRYPTO_memcmp(stored, offered, HashBytes) == 0;
    OPENSSL_cleanse(offered, sizeof offered);
    return same;
}
