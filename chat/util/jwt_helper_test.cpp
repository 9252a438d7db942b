/*
 * Compares the token helper with tokens rebuilt by a second route, OpenSSL's own base64 and HMAC
 * over JSON texts spelled out in each test. One test fixes the engine clock, which the fixture
 * clears afterwards; the others pass the issue time directly or need none. Because whole strings
 * are compared, a change in member order, spacing or escaping fails the tests.
 */
#include "chat/util/jwt_helper.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

#include "engine/clock.h"

namespace {

// Standard base64 by OpenSSL, then made URL-safe: an encoder of its own, not the one tested.
std::string OpenSslBase64Url(const unsigned char* data, size_t size) {
    // One byte more than the base64 text, as EVP_EncodeBlock also writes a closing NUL; its return
    // value leaves that out, so the resize cuts it off.
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<size_t>(n));
    for (auto& c : out) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    while (!out.empty() && out.back() == '=') out.pop_back();
    return out;
}
std::string OpenSslBase64Url(const std::string& s) {
    return OpenSslBase64Url(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

std::string ExpectedToken(const std::string& header, const std::string& claims, const std::string& secret) {
    std::string input = OpenSslBase64Url(header) + "." + OpenSslBase64Url(claims);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), reinterpret_cast<const unsigned char*>(input.data()),
         input.size(), mac, &len);
    return input + "." + OpenSslBase64Url(mac, len);
}

class JwtHelperTest : public ::testing::Test {
protected:
    // The clock source is shared by the whole process, so a fixed time would otherwise leak into
    // later tests.
    void TearDown() override { engine::Clock::SetUtcSource(nullptr); }
};

}  // namespace

TEST_F(JwtHelperTest, TokenIsTheExactTextForAFixedClock) {
    // The 999 ms must be cut, not rounded up: "iat" is 1700000000, and 31104000 more gives the
    // expected "exp".
    engine::Clock::SetUtcSource([] { return engine::Clock::TimePoint(std::chrono::milliseconds(1700000000999)); });
    std::string token = JwtHelper::GenerateJwtToken("user-1", "game-7", "secret-7");
    EXPECT_EQ(token, ExpectedToken(R"({"alg":"HS256","typ":"JWT"})",
                                   R"({"sub":"user-1","iss":"game-7","iat":1700000000,"exp":1731104000})", "secret-7"));
    EXPECT_EQ(token.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(JwtHelper::GenerateJwtToken("user-1", "game-7", "secret-7"), token) << "the same second, the same token";
}

TEST_F(JwtHelperTest, TimesAre64BitPastTheYear2038) {
    // 2040-01-01: "exp" is past 2^31 and must not wrap.
    std::string token = JwtHelper::GenerateJwtToken("u", "g", "s", 2208988800);
    EXPECT_EQ(token, ExpectedToken(R"({"alg":"HS256","typ":"JWT"})", R"({"sub":"u","iss":"g","iat":2208988800,"exp":2240092800})",
                                   "s"));
}

TEST_F(JwtHelperTest, ClaimTextsAreJsonEscaped) {
    // The input holds a real newline, while the raw string below expects a backslash followed by
    // "n".
    std::string token = JwtHelper::GenerateJwtToken("a\"b\\c", "g\n1", "s", 1000);
    EXPECT_EQ(token, ExpectedToken(R"({"alg":"HS256","typ":"JWT"})", R"({"sub":"a\"b\\c","iss":"g\n1","iat":1000,"exp":31105000})",
                                   "s"));
}

TEST_F(JwtHelperTest, MissingInputsFail) {
    EXPECT_THROW(JwtHelper::GenerateJwtToken("", "g", "s", 1), std::invalid_argument);
    EXPECT_THROW(JwtHelper::GenerateJwtToken("u", "", "s", 1), std::invalid_argument);
    EXPECT_THROW(JwtHelper::GenerateJwtToken("u", "g", "", 1), std::invalid_argument);
}

TEST_F(JwtHelperTest, Base64UrlMatchesOpenSslForEveryPaddingLength) {
    // Lengths 0 to 4 cover each remainder modulo 3; "\xfb\xff\xfe" becomes "-__-", which uses both
    // URL-safe characters.
    for (std::string s : {"", "f", "fo", "foo", "foob", "\xfb\xff\xfe", "\xff\xff\xff\xff"}) {
        EXPECT_EQ(JwtHelper::Base64UrlEncode(s), OpenSslBase64Url(s)) << s;
    }
}
