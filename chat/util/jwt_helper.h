#pragma once
// The chat token: a compact JSON Web Token signed with HMAC-SHA256 ("HS256") that names the
// SDK user and the game and stays valid for 360 days. The server checks its exact bytes, so
// the two JSON texts are written here by hand in a fixed member order.
#include <cstdint>
#include <string>
#include <string_view>

class JwtHelper {
public:
    static constexpr int64_t kLifetimeSeconds = 31104000;  // 360 days

    // Issued now (engine::Clock's UTC time). Throws std::invalid_argument when an input is empty.
    static std::string GenerateJwtToken(std::string_view drovmarkId, std::string_view gameId,
                                        std::string_view gameSecret);
    // Issued at `issuedAtUnixSeconds`.
    static std::string GenerateJwtToken(std::string_view drovmarkId, std::string_view gameId,
                                        std::string_view gameSecret, int64_t issuedAtUnixSeconds);

    // Base64url without padding.
    static std::string Base64UrlEncode(std::string_view bytes);
    // Base64url of HMAC-SHA256 over input, keyed with secret.
    static std::string CreateSignature(std::string_view input, std::string_view secret);
    // A JSON string literal: quotes, backslashes and control characters escaped.
    static std::string JsonString(std::string_view text);
};
