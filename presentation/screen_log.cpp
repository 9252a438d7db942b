#include "presentation/screen_log.h"

#include <cstring>
#include <string_view>

#include "engine/log.h"
#include "engine/state_dump.h"
#include "foundation/currency_manager.h"

namespace {
constexpr std::string_view kShowReport = "[UiManager] UI Show ";
}

void ScreenLog::Awake() {
    _listener = engine::Log::AddListener([this](const engine::LogEntry& e) { OnLog(e.message); });
    engine::StateDump::Register(DumpKey, [this] { return ToJson(); });
}

ScreenLog::~ScreenLog() { StopListening(); }

void ScreenLog::OnDestroy() {
    StopListening();
    engine::StateDump::Unregister(DumpKey);
}

// Also from the destructor: the log outlives every world, and must not call into a gone one.
void ScreenLog::StopListening() {
    if (_listener >= 0) engine::Log::RemoveListener(_listener);
    _listener = -1;
}

void ScreenLog::OnLog(const std::string& message) {
    // Every line of the game comes here and almost none is a show report: an equality test
    // of known length, which the compiler writes as a few word compares.
    if (message.size() < kShowReport.size() || std::memcmp(message.data(), kShowReport.data(), kShowReport.size()) != 0)
        return;
    std::string_view screen = std::string_view(message).substr(kShowReport.size());
    // The simple class name, as the remote screen switches name screens; made once.
    if (auto colon = screen.rfind(':'); colon != std::string_view::npos) screen = screen.substr(colon + 1);
    _entries.push_back({std::string(screen), CurrencyManager::GetPrefMoney(), CurrencyManager::GetPrefGold()});
}

nlohmann::ordered_json ScreenLog::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Entry& e : _entries) out.push_back({{"screen", e.screen}, {"money", e.money}, {"gold", e.gold}});
    return out;
}
