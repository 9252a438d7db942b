/*
 * Gives fuzz targets a process-wide setup that runs once and a reset to run before each input.
 * SetUpProcess points the engine at a scratch folder and the source tree's resources. Targets that
 * use FreshAppState call it after that, so preferences are cleared with the data path already set.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/application.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "foundation/game_constants.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"

#ifndef THROWLINE_SOURCE_DIR
// Without a build definition, resources are looked up relative to the working directory.
#define THROWLINE_SOURCE_DIR "."
#endif

namespace fuzz {

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        path = (std::filesystem::temp_directory_path() / ("throwline_fuzz_" + std::to_string(getpid()))).string();
        // An aborted run skips the destructor, so a folder left under a reused process id is
        // emptied first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which in a destructor would end
        // the process.
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::string& ScratchDir() {
    static Scratch scratch;
    return scratch.path;
}

void SetUpProcess() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* keepLog = std::getenv("FUZZ_LOG");
    // Only the first character counts: "1" and "10" keep the log, while unset, empty or "0"
    // silence it.
    engine::Log::SetStderrEnabled(keepLog && *keepLog == '1');
    engine::Resources::SetRoot(std::string(THROWLINE_SOURCE_DIR) + "/resources");
    engine::LaunchOptions options;
    options.dataDir = ScratchDir();
    options.headless = true;
    options.resourcesDir = std::string(THROWLINE_SOURCE_DIR) + "/resources";
    engine::LaunchOptions::Set(options);
    engine::Application::SetPersistentDataPath(ScratchDir());
}

void FreshAppState() {
    engine::Application::SetVersion("1.0");
    RemoteConfig::GetInstance().Clear();
    GameConstants::ForgetShredderMode();
    VeskPrefAdapter::DeleteAll();
    engine::PrefsStore::Instance().DeleteAll();
}

}  // namespace fuzz
