#pragma once
// Facts about the running app and the device it runs on. The runner sets what it knows
// (platform, data folder); the rest are stand-ins read once from the host where that is
// easy, and every value can be set by tests. Main thread only.
#include <functional>
#include <string>

#include "engine/event.h"

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Editor };

enum class SystemLanguage {
    Unknown,
    English,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Japanese,
    Korean,
    ChineseSimplified,
    ChineseTraditional,
    Turkish,
    Polish,
    Dutch,
    Arabic,
    Indonesian,
    Thai,
    Vietnamese,
};

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

class Application {
public:
    static std::string version();  // "0.1.0" until set
    static void SetVersion(std::string v);

    static RuntimePlatform platform();  // Android until set
    static void SetPlatform(RuntimePlatform p);
    static bool isEditor() { return platform() == RuntimePlatform::Editor; }

    static int targetFrameRate();  // -1: the platform default
    static void SetTargetFrameRate(int fps);

    // Where the game keeps its files (the runner's data folder); "." until set.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string dir);

    // "en_US" style; read from LC_ALL / LC_MESSAGES / LANG, "en_US" when they say nothing.
    // Setting "" reads the environment again.
    static std::string localeName();
    static void SetLocaleName(std::string name);
    static SystemLanguage systemLanguage();  // from localeName()

    // Runs the quit hooks, then quits the current World (OnApplicationQuit, system saves)
    // and asks the runner to stop. Hooks run on every call.
    static void Quit();
    static Event<>& onQuit();

    // In memory until a back end (the window's) is installed; a null function restores it.
    static std::string clipboard();
    static void SetClipboard(const std::string& text);
    static void SetClipboardBackend(std::function<std::string()> get, std::function<void(const std::string&)> set);

    // The device culture's decimal separator for number texts and exports ('.' until set).
    static char decimalSeparator();
    static void SetCultureDecimalSeparator(char c);
};

class SystemInfo {
public:
    static int systemMemorySize();  // MB
    static void SetSystemMemorySize(int mb);
    static float batteryLevel();  // 0..1, -1 when unknown
    static void SetBatteryLevel(float level);
    static BatteryStatus batteryStatus();
    static void SetBatteryStatus(BatteryStatus s);
    static std::string deviceModel();
    static void SetDeviceModel(std::string model);
    static std::string operatingSystem();
    static void SetOperatingSystem(std::string os);
    static std::string processorType();
    static void SetProcessorType(std::string cpu);
    // Stable per device, not the host's raw id: a hash of it.
    static std::string deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
};

}  // namespace engine
