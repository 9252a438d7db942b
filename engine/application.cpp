/*
 * Keeps the process-wide facts about the app and its device in two function-local statics, and
 * reads the host for those nobody has set. Locale and device values sit in optionals that Lazy
 * fills on the first read, so a setter called earlier means the host is never asked, and one
 * called later replaces the detected value. The detectors read small system files or uname and
 * each has a fallback, so a getter returns a value even where those sources are absent. Quitting
 * and the clipboard pass through to the World and to an installed back end when there is one.
 */
#include "engine/application.h"

#include <openssl/evp.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

struct AppState {
    std::string version = "0.1.0";
    RuntimePlatform platform = RuntimePlatform::Android;
    int targetFrameRate = -1;
    std::string dataPath = ".";
    std::optional<std::string> locale;
    std::string clipboard;
    std::function<std::string()> clipboardGet;
    std::function<void(const std::string&)> clipboardSet;
    char decimalSeparator = '.';
};
// Built on the first call, so other static initializers can use it whatever order they run in.
AppState& App() {
    static AppState s;
    return s;
}

// Detected on first read, or set.
struct DeviceState {
    std::optional<int> memoryMb;
    // Empty means not looked up yet. A detected -1 is a stored result like any other, so a host
    // without a battery is not searched again on each read.
    std::optional<float> batteryLevel;
    std::optional<BatteryStatus> batteryStatus;
    std::optional<std::string> model, os, cpu, id;
};
DeviceState& Device() {
    static DeviceState s;
    return s;
}

// The first line without its trailing white space. A file that can't be read and a blank first
// line both give nullopt, so callers need one check only.
std::optional<std::string> FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (line.empty()) return std::nullopt;
    return line;
}

// The value of the first "key<spaces>: value" line.
std::optional<std::string> FieldOf(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Only the start of the line is compared, so a longer field name that begins with key
        // matches too; pass a key that no earlier line starts with.
        if (!line.starts_with(key)) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string v = line.substr(colon + 1);
        // For a value of blanks only, find_first_not_of gives npos and erase empties the string;
        // the caller then gets "", not nullopt.
        v.erase(0, v.find_first_not_of(" \t"));
        return v;
    }
    return std::nullopt;
}

utsname Uname() {
    utsname u{};
    // Zeroed again after a failure so that each field reads as an empty string, which is what the
    // callers test for.
    if (uname(&u) != 0) u = utsname{};
    return u;
}

int DetectMemoryMb() {
    if (auto kb = FieldOf("/proc/meminfo", "MemTotal")) {
        // The value looks like "16384256 kB"; atoll stops at the space, and 16384256 / 1024 gives
        // 16000 MB. Text that is no number gives 0 and falls through to the default.
        long long v = std::atoll(kb->c_str());
        if (v > 0) return static_cast<int>(v / 1024);
    }
    return 4096;
}

// The first battery the host reports, if any.
std::optional<std::filesystem::path> BatteryDir() {
    std::error_code ec;
    // With the error_code overload a missing folder gives an empty range instead of an exception,
    // so the result is nullopt.
    for (auto& e : std::filesystem::directory_iterator("/sys/class/power_supply", ec))
        if (FirstLine((e.path() / "type").string()) == "Battery") return e.path();
    return std::nullopt;
}

float DetectBatteryLevel() {
    auto dir = BatteryDir();
    if (!dir) return -1.f;
    auto cap = FirstLine((*dir / "capacity").string());
    if (!cap) return -1.f;
    int pct = std::atoi(cap->c_str());
    // Clamped before scaling, to keep the result in 0..1: 87 gives 0.87 and 104 gives 1. The -1
    // above is left to mean unknown.
    return pct < 0 ? 0.f : pct > 100 ? 1.f : pct / 100.f;
}

BatteryStatus DetectBatteryStatus() {
    auto dir = BatteryDir();
    if (!dir) return BatteryStatus::Unknown;
    // A status file that can't be read becomes "", matches none of the names and ends as Unknown.
    auto s = FirstLine((*dir / "status").string()).value_or("");
    if (s == "Charging") return BatteryStatus::Charging;
    if (s == "Discharging") return BatteryStatus::Discharging;
    if (s == "Not charging") return BatteryStatus::NotCharging;
    if (s == "Full") return BatteryStatus::Full;
    return BatteryStatus::Unknown;
}

std::string DetectModel() {
    if (auto p = FirstLine("/sys/devices/virtual/dmi/id/product_name")) return *p;
    std::string machine = Uname().machine;
    return "Generic " + (machine.empty() ? std::string("device") : machine);
}

std::string DetectOs() {
    utsname u = Uname();
    std::string os = std::string(u.sysname) + " " + u.release;
    // A failed uname leaves both parts empty, and only the joining space remains.
    return os == " " ? "Linux" : os;
}

std::string DetectCpu() {
    if (auto m = FieldOf("/proc/cpuinfo", "model name")) return *m;
    std::string machine = Uname().machine;
    return machine.empty() ? "unknown" : machine;
}

std::string DetectId() {
    const char* fallback = "5f0c6e1a9b3d4c7e8a2f1b0d3c6e9a47";
    auto raw = FirstLine("/etc/machine-id");
    if (!raw) raw = FirstLine("/var/lib/dbus/machine-id");
    if (!raw) return fallback;
    // The prefix makes the result differ from a plain hash of the machine id. Changing it, the
    // hash or the length kept below gives a device a new id, and data stored under the old one no
    // longer matches.
    std::string salted = "throwline:" + *raw;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(salted.data(), salted.size(), md, &len, EVP_sha256(), nullptr) != 1) return fallback;
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Keeps the first 16 bytes, two hex digits each, for 32 characters, the same length as the
    // fallback. A byte 0xa7 becomes "a7".
    for (unsigned int i = 0; i < 16 && i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

// Runs detect only while the slot is empty and stores what it returns. There is no lock, so two
// threads must not make the first read together.
template <class T, class F>
T Lazy(std::optional<T>& slot, F detect) {
    if (!slot) slot = detect();
    return *slot;
}

std::string LocaleFromEnvironment() {
    // In the order POSIX gives these variables; one that is set but empty counts as unset and the
    // next is tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s = v;
        // Cuts the encoding and modifier: "de_DE.UTF-8" becomes "de_DE". With neither present,
        // npos keeps the whole string.
        s = s.substr(0, s.find_first_of(".@"));
        // The first variable with text decides, so LC_ALL=C gives "en_US" even when LANG names
        // another locale.
        if (s.empty() || s == "C" || s == "POSIX") return "en_US";
        return s;
    }
    return "en_US";
}

}  // namespace

std::string Application::version() { return App().version; }
void Application::SetVersion(std::string v) { App().version = std::move(v); }
RuntimePlatform Application::platform() { return App().platform; }
void Application::SetPlatform(RuntimePlatform p) { App().platform = p; }
int Application::targetFrameRate() { return App().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { App().targetFrameRate = fps; }
std::string Application::persistentDataPath() { return App().dataPath; }
void Application::SetPersistentDataPath(std::string dir) { App().dataPath = std::move(dir); }

std::string Application::localeName() { return Lazy(App().locale, LocaleFromEnvironment); }
// An empty name clears the slot, and the environment is read at the next localeName(), not here.
void Application::SetLocaleName(std::string name) {
    if (name.empty())
        App().locale.reset();
    else
        App().locale = std::move(name);
}

// Splits the locale at the first '_' or '-' and looks up the lower-cased language: "DE_de" gives
// "de", so German. The region matters for Chinese only.
SystemLanguage Application::systemLanguage() {
    std::string locale = localeName();
    std::string lang, rest;
    size_t cut = locale.find_first_of("_-");
    lang = locale.substr(0, cut);
    if (cut != std::string::npos) rest = locale.substr(cut + 1);
    for (auto& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lang == "zh") {
        // The script may be followed by a region, as in "zh-Hant-SG", where rest is "Hant-SG".
        // These checks are case-sensitive, and a bare "zh" falls to Simplified.
        bool traditional = rest.find("Hant") != std::string::npos || rest.starts_with("TW") ||
                           rest.starts_with("HK") || rest.starts_with("MO");
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"en", SystemLanguage::English},    {"de", SystemLanguage::German},     {"fr", SystemLanguage::French},
        {"es", SystemLanguage::Spanish},    {"it", SystemLanguage::Italian},    {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"tr", SystemLanguage::Turkish},    {"pl", SystemLanguage::Polish},     {"nl", SystemLanguage::Dutch},
        {"ar", SystemLanguage::Arabic},     {"id", SystemLanguage::Indonesian}, {"th", SystemLanguage::Thai},
        {"vi", SystemLanguage::Vietnamese},
    };
    for (auto& [code, language] : table)
        if (lang == code) return language;
    return SystemLanguage::Unknown;
}

Event<>& Application::onQuit() {
    static Event<> hooks;
    return hooks;
}

// Hooks go first, while the World's objects have not yet had OnApplicationQuit. The World is
// looked up after them, and without one the hooks are all that runs.
void Application::Quit() {
    onQuit().Invoke();
    if (World* w = World::CurrentOrNull()) {
        w->Quit();
        w->RequestQuit();
    }
}

std::string Application::clipboard() {
    if (App().clipboardGet) return App().clipboardGet();
    return App().clipboard;
}

// With a back end installed the in-memory text is left untouched, so it shows again once the back
// end is removed.
void Application::SetClipboard(const std::string& text) {
    if (App().clipboardSet)
        App().clipboardSet(text);
    else
        App().clipboard = text;
}

void Application::SetClipboardBackend(std::function<std::string()> get, std::function<void(const std::string&)> set) {
    // Half a back end would read one clipboard and write another.
    if (!get || !set) {
        App().clipboardGet = nullptr;
        App().clipboardSet = nullptr;
        return;
    }
    App().clipboardGet = std::move(get);
    App().clipboardSet = std::move(set);
}

char Application::decimalSeparator() { return App().decimalSeparator; }

void Application::SetCultureDecimalSeparator(char c) {
    // A digit or '-' would make a written number ambiguous. The casts matter because the cctype
    // functions are undefined for negative char values. A refused character leaves the old
    // separator in place.
    if (std::isdigit(static_cast<unsigned char>(c)) || !std::isprint(static_cast<unsigned char>(c)) || c == '-') {
        Log::Warning(std::string("Application: refused decimal separator '") + c + "'");
        return;
    }
    App().decimalSeparator = c;
}

int SystemInfo::systemMemorySize() { return Lazy(Device().memoryMb, DetectMemoryMb); }
void SystemInfo::SetSystemMemorySize(int mb) { Device().memoryMb = mb; }
float SystemInfo::batteryLevel() { return Lazy(Device().batteryLevel, DetectBatteryLevel); }
// Stored as given, without clamping, so -1 can be set to mean unknown.
void SystemInfo::SetBatteryLevel(float level) { Device().batteryLevel = level; }
BatteryStatus SystemInfo::batteryStatus() { return Lazy(Device().batteryStatus, DetectBatteryStatus); }
void SystemInfo::SetBatteryStatus(BatteryStatus s) { Device().batteryStatus = s; }
std::string SystemInfo::deviceModel() { return Lazy(Device().model, DetectModel); }
void SystemInfo::SetDeviceModel(std::string model) { Device().model = std::move(model); }
std::string SystemInfo::operatingSystem() { return Lazy(Device().os, DetectOs); }
void SystemInfo::SetOperatingSystem(std::string os) { Device().os = std::move(os); }
std::string SystemInfo::processorType() { return Lazy(Device().cpu, DetectCpu); }
void SystemInfo::SetProcessorType(std::string cpu) { Device().cpu = std::move(cpu); }
std::string SystemInfo::deviceUniqueIdentifier() { return Lazy(Device().id, DetectId); }
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) { Device().id = std::move(id); }

}  // namespace engine
