// The player-state import from outside bytes. The first byte picks what the rest is:
//   0: a snapshot as pasted (text around "_seperator_", base64 of the packed document);
//   1: the preferences document itself, packed and wrapped here so mutations reach the
//      document reader past the gzip check;
//   2: the saved key registry a previous run left in the store.
// Whatever was imported must export as a document the import takes again.
#include <cstdlib>
#include <string>

#include "engine/prefs_store.h"
#include "foundation/settings_manager.h"
#include "foundation/vesk_compression.h"
#include "foundation/vesk_pref_adapter.h"
#include "fuzz/fuzz_support.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void ExportImportsAgain() {
    const std::string exported = VeskPrefAdapter::ExportPrefs(true);
    if (exported.empty()) return;
    std::string error;
    Check(VeskPrefAdapter::ImportPrefs(exported, &error));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::SetUpProcess();
    fuzz::FreshAppState();
    const std::string rest = fuzz::Text(data + 1, size - 1);
    const std::string sep = SettingsManager::Seperator;
    switch (data[0] % 3) {
        case 0:
            if (SettingsManager::SetUserData(rest)) ExportImportsAgain();
            break;
        case 1:
            if (SettingsManager::SetUserData("support" + sep + VeskCompression::Compress(rest) + sep + "end"))
                ExportImportsAgain();
            break;
        default:
            engine::PrefsStore::Instance().SetString(VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY, rest);
            VeskPrefAdapter::ForgetRegistry();
            VeskPrefAdapter::ReadStoredPrefData();
            VeskPrefAdapter::SetInt("level", 3);
            ExportImportsAgain();
            break;
    }
    return 0;
}
