/*
 * Builds a signed token from three base64url parts joined by dots: a fixed header, the claims, and
 * an HMAC-SHA256 over the first two. The overload without a time reads the engine clock and hands
 * over to the other, which rejects empty inputs, writes the claims as text, then has them encoded
 * and signed. Nothing is kept between calls, so equal inputs within one second give equal tokens.
 */
#include "chat/util/jwt_helper.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

#include "engine/clock.h"

std::string JwtHelper::GenerateJwtToken(std::string_view drovmarkId, std::string_view gameId,
                                        std::string_view gameSecret) {
    return GenerateJwtToken(drovmarkId, gameId, gameSecret, engine::Clock::ToUnixSeconds(engine::Clock::UtcNow()));
}

std::string JwtHelper::GenerateJwtToken(std::string_view drovmarkId, std::string_view gameId,
                                        std::string_view gameSecret, int64_t issuedAtUnixSeconds) {
    if (drovmarkId.empty()) throw std::invalid_argument("The SDK user id is missing.");
    if (gameId.empty()) throw std::invalid_argument("The game id is missing.");
    if (gameSecret.empty()) throw std::invalid_argument("The game secret is missing.");
    std::string header = "{\"alg\":\"HS256\",\"typ\":\"JWT\"}";
    // Times are 64-bit: a 32-bit "exp" would wrap for tokens issued from 2037 on.
    std::string claims = "{\"sub\":" + JsonString(drovmarkId) + ",\"iss\":" + JsonString(gameId) +
                         ",\"iat\":" + std::to_string(issuedAtUnixSeconds) +
                         ",\"exp\":" + std::to_string(issuedAtUnixSeconds + kLifetimeSeconds) + "}";
    // The signature covers the encoded text with its dot, not the raw JSON, so the string signed
    // must be the very one sent.
    std::string signingInput = Base64UrlEncode(header) + "." + Base64UrlEncode(claims);
    return signingInput + "." + CreateSignature(signingInput, gameSecret);
}

std::string JwtHelper::Base64UrlEncode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    // Rounded up to whole groups, so slightly generous without padding: 4 bytes reserve 8
    // characters and fill 6.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Goes through unsigned char first: a negative char would widen to 0xffffff.. and spoil the
    // neighbouring bytes in the OR.
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(n >> s) & 63];
    }
    size_t rest = bytes.size() - i;
    // The missing low bits count as zero: "f" becomes "Zg" and "fo" becomes "Zm8".
    if (rest == 1) {
        uint32_t n = at(i) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
    } else if (rest == 2) {
        uint32_t n = at(i) << 16 | at(i + 1) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
    }
    return out;
}

std::string JwtHelper::CreateSignature(std::string_view input, std::string_view secret) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // SHA-256 yields 32 bytes, so the encoded signature has 43 characters.
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), reinterpret_cast<const unsigned char*>(input.data()),
         input.size(), mac, &length);
    return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(mac), length));
}

std::string JwtHelper::JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    // Unsigned, so UTF-8 bytes from 0x80 up don't fall under the control character test and pass
    // through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}
