/*
 * Supplies the SDK with time stamps, request signatures and small text files. The file methods
 * share one prefixed key in the preferences store, so ReadLongFromFile sees what WriteToFile
 * stored.
 */
#include "foundation/sdk/utils.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <chrono>

#include "engine/clock.h"
#include "engine/prefs_store.h"

namespace {
std::string FileKey(const std::string& name) { return "drovmark_file_" + name; }
}  // namespace

int64_t Utils::Timestamp() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::Clock::UtcNow().time_since_epoch()).count();
}

std::string Utils::SignString(const std::string& data, const std::string& secretKey) {
    // Room for the largest digest of the library; HMAC puts the real length, 32 bytes here, in
    // size.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), secretKey.data(), static_cast<int>(secretKey.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &size);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xf];
    }
    return out;
}

std::string Utils::ReadFromFile(const std::string& name) {
    return engine::PrefsStore::Instance().GetString(FileKey(name), "");
}

void Utils::WriteToFile(const std::string& name, const std::string& text) {
    engine::PrefsStore::Instance().SetString(FileKey(name), text);
}

int64_t Utils::ReadLongFromFile(const std::string& name, int64_t def) {
    std::string text = ReadFromFile(name);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "42" gives 42, while "42x", " 42", "+42" and a value
    // too large for int64_t give def.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return def;
    return value;
}
