#include "presentation/ui_manager.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "foundation/remote_config_utility.h"
#include "foundation/remote_key.h"
#include "foundation/type_name.h"

namespace {

// The class name with its namespaces, for log lines.
std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// A screen type's two names, worked out once: every show and hide asks them.
struct ScreenNames {
    std::string full;
    std::string readable;
    // The whole show and hide lines: they depend on the type alone.
    std::string showLine;
    std::string hideLine;
};

// A class of the global namespace that is not a template is mangled as its name's length
// and the name, which is then both of its names: no demangler is run (or paged in) for it.
bool PlainName(const char* mangled, std::string& name) {
    size_t length = 0;
    const char* at = mangled;
    if (*at < '1' || *at > '9') return false;
    while (*at >= '0' && *at <= '9') length = length * 10 + static_cast<size_t>(*at++ - '0');
    size_t i = 0;
    for (; at[i] != '\0'; ++i)
        if (i == length || !(std::isalnum(static_cast<unsigned char>(at[i])) || at[i] == '_')) return false;
    if (i != length) return false;
    name.assign(at, length);
    return true;
}

ScreenNames NamesFor(const std::type_info& type) {
    ScreenNames names;
    if (PlainName(type.name(), names.full)) {
        names.readable = names.full;
        return names;
    }
    return ScreenNames{Demangled(type), ReadableTypeName(type.name())};
}

constexpr std::string_view kShowHead = "[UiManager] UI Show ";
constexpr std::string_view kHideHead = "[UiManager] UI Hide ";

// Found by the type's record itself, with no name hashed or compared: a score of screen
// types fits in a line or two. A type met through two records is listed twice, alike.
const ScreenNames& NamesOf(const std::type_info& type) {
    thread_local std::vector<std::pair<const std::type_info*, std::unique_ptr<ScreenNames>>> kept;
    for (const auto& [seen, names] : kept)
        if (seen == &type) return *names;
    kept.emplace_back(&type, std::make_unique<ScreenNames>(NamesFor(type)));
    ScreenNames& names = *kept.back().second;
    names.showLine.append(kShowHead).append(names.full);
    names.hideLine.append(kHideHead).append(names.full);
    return names;
}

const std::string& FullTypeName(const std::type_info& type) { return NamesOf(type).full; }

// Empty parts are kept: "" is one empty name, which matches no screen.
std::vector<std::string> ReadDisabledUiList(const std::string& text) {
    std::vector<std::string> names;
    size_t from = 0;
    for (;;) {
        size_t cut = text.find(';', from);
        names.push_back(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
        if (cut == std::string::npos) return names;
        from = cut + 1;
    }
}

}  // namespace

void UiManager::Initialize() {
    const RemoteConfigUtility& remote = RemoteConfigUtility::GetInstance();
    _isUiSystemEnabled = remote.GetRemoteWithKey(RemoteKey::IS_UI_SYSTEM_ENABLED, true, true);
    _disabledUiList = ReadDisabledUiList(remote.GetRemoteWithKey(RemoteKey::DISABLED_UI_LIST, std::string(), true));
    _uiCache.clear();
    _uiSlots.clear();
}

size_t UiManager::NewSlot() {
    static size_t next = 0;
    return next++;
}

void UiManager::KeepSlot(size_t slot, CanvasController* screen) {
    if (slot >= _uiSlots.size()) _uiSlots.resize(slot + 1);
    _uiSlots[slot] = screen;
}

bool UiManager::OnUiShow(CanvasController* ui) {
    const bool allowed = _isUiSystemEnabled && IsUiEnabled(ui);
    m_currentUi = ui;
    engine::Log::Info(NamesOf(typeid(*ui)).showLine);
    return allowed;
}

bool UiManager::IsUiEnabled(const CanvasController* ui) const {
    const std::string& name = NamesOf(typeid(*ui)).readable;
    for (const std::string& disabled : _disabledUiList)
        if (disabled == name) return false;
    return true;
}

void UiManager::OnUiHide(CanvasController* ui) {
    m_currentUi = ui;
    engine::Log::Info(NamesOf(typeid(*ui)).hideLine);
}

void UiManager::Dev_DisableUiSystem() {
    _isUiSystemEnabled = false;
    HideCachedUis();
}

void UiManager::HideCachedUis() {
    // A screen's Hide may reach the registry again; walk a copy.
    std::vector<engine::Ref<CanvasController>> screens;
    for (auto& [type, screen] : _uiCache) screens.push_back(screen);
    for (auto& screen : screens) {
        if (!screen) continue;
        try {
            screen->Hide();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        } catch (...) {
            engine::Log::Exception("[UiManager] a screen's Hide threw a non-standard exception");
        }
    }
}

void UiManager::ReportMissing(const std::type_info& type) {
    engine::Log::Exception("UI Not Exist " + FullTypeName(type));
}
