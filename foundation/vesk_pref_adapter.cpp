#include "foundation/vesk_pref_adapter.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <exception>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/application.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "foundation/remote_key.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "foundation/vlogger.h"

namespace {

const VLogger& Logger() {
    static const VLogger logger("VeskPrefAdapter", true);
    return logger;
}

engine::PrefsStore& Store() { return engine::PrefsStore::Instance(); }

// Insertion-ordered, one entry per key. changes moves with every entry added, changed or
// removed.
struct Registry {
    bool built = false;
    std::vector<StoredPref> entries;
    std::unordered_map<std::string, size_t> index;
    uint64_t changes = 0;
    // Moves when entries leave (or the registry is forgotten): an entry's place holds while
    // this stays.
    uint64_t layout = 0;

    void Clear() {
        built = false;
        entries.clear();
        index.clear();
        ++changes;
        ++layout;
    }
    void Put(const std::string& key, const std::string& type, const std::string& value) {
        auto it = index.find(key);
        if (it != index.end()) {
            PutAt(it->second, type, value);
            return;
        }
        index.emplace(key, entries.size());
        entries.push_back({key, type, value});
        ++changes;
    }
    // The entry at i takes type and value.
    void PutAt(size_t i, const std::string& type, const std::string& value) {
        StoredPref& entry = entries[i];
        if (entry.prefType == type && entry.value == value) return;
        entry.prefType = type;
        entry.value = value;
        ++changes;
    }
    void Remove(const std::string& key) {
        auto it = index.find(key);
        if (it == index.end()) return;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(it->second));
        index.clear();
        for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].prefKey, i);
        ++changes;
        ++layout;
    }
};

// Inlined: nearly every read and write asks for it, often more than once.
[[gnu::always_inline]] inline Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string IntToText(int value) { return std::to_string(value); }

// An int read and recorded, by key: asked again with the same default while neither the
// store nor the registry changed, the read and the record would give the same again. The
// level and the first-dismissal flag are read every step. Once either changed (a frame of
// events writes many keys), the read is made again; when it gives the same value and the
// key's registry entry still holds it, recording it again would change nothing.
struct KeptInt {
    static constexpr size_t kNoEntry = static_cast<size_t>(-1);
    uint64_t store = 0, registry = 0, layout = 0;
    int defaultValue = 0, value = 0;
    size_t entry = kNoEntry;  // the registry's entry of the key
    bool ownKey = false;      // the registry's own key is never recorded
    std::string text;         // value as the registry holds it
    // The key's store entry, read without a search while the store's layout stays.
    const engine::PrefsStore* placeStore = nullptr;
    engine::PrefsStore::Place place;
    uint64_t placeLayout = 0;
};
[[gnu::always_inline]] inline std::unordered_map<std::string, KeptInt>& KeptInts() {
    static std::unordered_map<std::string, KeptInt> kept;
    return kept;
}

// The key's kept read, found first by where its text lives: most reads pass a key text made
// at load, so the same address comes back with the same key, and no hash is made. The text is
// still compared, so another key at an old address is looked up by name. Entries are never
// erased, so the entry an address points at stays.
struct RecentKey {
    const std::string* key = nullptr;
    std::pair<const std::string, KeptInt>* entry = nullptr;
};
RecentKey& RecentSlot(const std::string& key) {
    static std::array<RecentKey, 32> recent;
    return recent[(reinterpret_cast<uintptr_t>(&key) / sizeof(std::string)) % recent.size()];
}

std::pair<const std::string, KeptInt>& KeptIntOf(const std::string& key, bool& added) {
    RecentKey& slot = RecentSlot(key);
    added = false;
    if (slot.key == &key && slot.entry->first == key) return *slot.entry;
    auto [at, fresh] = KeptInts().try_emplace(key);
    added = fresh;
    slot = {&key, &*at};
    return *at;
}

// The key's kept read when this text at this address was read last, else null: no search,
// nothing added. A write through a key text that was just read (a count's increment, a
// balance saved) finds it so.
KeptInt* KeptIntAt(const std::string& key) {
    const RecentKey& slot = RecentSlot(key);
    return slot.key == &key && slot.entry->first == key ? &slot.entry->second : nullptr;
}

// to_chars ignores the device culture: always '.', shortest text that reads back the same.
std::string FloatToText(float value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    T parsed{};
    auto res = std::from_chars(first, last, parsed);
    if (res.ec != std::errc() || res.ptr != last || text.empty()) return false;
    out = parsed;
    return true;
}

using PrefValue = std::variant<int, float, std::string>;

struct ImportEntry {
    std::string key;
    PrefValue value;
};

const char* TypeName(const PrefValue& v) {
    switch (v.index()) {
        case 0: return VeskPrefAdapter::INT_TYPE_STRING;
        case 1: return VeskPrefAdapter::FLOAT_TYPE_STRING;
        default: return VeskPrefAdapter::STRING_TYPE_STRING;
    }
}

std::string ValueText(const PrefValue& v) {
    switch (v.index()) {
        case 0: return IntToText(std::get<int>(v));
        case 1: return FloatToText(std::get<float>(v));
        default: return std::get<std::string>(v);
    }
}

bool IsKnownType(const std::string& type) {
    return type == VeskPrefAdapter::INT_TYPE_STRING || type == VeskPrefAdapter::FLOAT_TYPE_STRING ||
           type == VeskPrefAdapter::STRING_TYPE_STRING;
}

// A registry document as a whole; false with the first fault found. An entry of a type
// this game does not keep is left out and named in skipped: the rest is still usable.
bool ParseDocument(const std::string& json, std::vector<ImportEntry>& out, std::string& error,
                   std::vector<std::string>& skipped) {
    PrefKeyData doc;
    std::string jsonError;
    if (!engine::TryFromJsonText(json, doc, &jsonError)) {
        error = "the text is not a preferences document: " + jsonError;
        return false;
    }
    std::unordered_set<std::string> seen;
    out.clear();
    out.reserve(doc.data.size());
    for (size_t i = 0; i < doc.data.size(); ++i) {
        const StoredPref& p = doc.data[i];
        std::string where = "entry " + std::to_string(i) + " (\"" + p.prefKey + "\")";
        if (!IsKnownType(p.prefType)) {
            skipped.push_back(where + " has the unknown type \"" + p.prefType + "\"");
            continue;
        }
        if (!seen.insert(p.prefKey).second) {
            error = where + " repeats its key";
            return false;
        }
        if (p.prefType == VeskPrefAdapter::INT_TYPE_STRING) {
            int v = 0;
            if (!ParseWhole(p.value, v)) {
                error = where + ": \"" + p.value + "\" is not an int";
                return false;
            }
            out.push_back({p.prefKey, v});
        } else if (p.prefType == VeskPrefAdapter::FLOAT_TYPE_STRING) {
            float v = 0.f;
            if (!ParseWhole(p.value, v)) {
                error = where + ": \"" + p.value + "\" is not a float";
                return false;
            }
            out.push_back({p.prefKey, v});
        } else {
            out.push_back({p.prefKey, p.value});
        }
    }
    return true;
}

// The registry never lists itself: each save would nest the previous document inside.
// Asked at every record: the views compare their lengths first, so another key costs no memcmp.
bool IsRegistryKey(const std::string& key) {
    return std::string_view(key) == std::string_view(VeskPrefAdapter::VESK_ALL_KEYS_PREF_KEY);
}

// Every write records its type: the texts are made at load, not at each write.
const std::string kIntType = VeskPrefAdapter::INT_TYPE_STRING, kFloatType = VeskPrefAdapter::FLOAT_TYPE_STRING,
                  kStringType = VeskPrefAdapter::STRING_TYPE_STRING;

void Record(const std::string& key, const std::string& type, const std::string& value) {
    VeskPrefAdapter::CheckKeyIsUsed(key, type, value);
}

// How a write through a kept read's registry entry went.
enum class KnownRecord { NotKnown, Failed, Done };

// Records key's int text at the registry entry kept with its read, without the index's
// search; NotKnown when that entry no longer holds the key (entries left or were rebuilt).
KnownRecord RecordAtKept(const KeptInt& kept, const std::string& key, const std::string& text) {
    try {
        if (IsRegistryKey(key)) return KnownRecord::Done;
        Registry& reg = TheRegistry();
        if (!reg.built) VeskPrefAdapter::ReadStoredPrefData();
        if (kept.entry >= reg.entries.size() || reg.entries[kept.entry].prefKey != key) return KnownRecord::NotKnown;
        reg.PutAt(kept.entry, kIntType, text);
        return KnownRecord::Done;
    } catch (const std::exception& e) {
        Logger().LogError(std::string("Recording \"") + key + "\" failed: " + e.what());
        return KnownRecord::Failed;
    }
}

// The read kept as it stands now, once value's text is recorded at the kept entry.
void KeepRecorded(KeptInt& kept, int defaultValue, int value, std::string text) {
    const Registry& reg = TheRegistry();
    kept.store = engine::PrefsStore::changeCount();
    kept.registry = reg.changes;
    kept.layout = reg.layout;
    kept.defaultValue = defaultValue;
    kept.value = value;
    kept.text = std::move(text);
}

}  // namespace

// After the write the key reads as value whatever the default, and its entry holds the text:
// a read kept for the key is brought up to date, so the next read of it finds no change.
void VeskPrefAdapter::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
    std::string text = IntToText(value);
    KeptInt* kept = KeptIntAt(key);
    const KnownRecord known = kept ? RecordAtKept(*kept, key, text) : KnownRecord::NotKnown;
    if (known == KnownRecord::NotKnown) Record(key, kIntType, text);
    if (known == KnownRecord::Done) KeepRecorded(*kept, kept->defaultValue, value, std::move(text));
}

namespace {

bool StillRecorded(const KeptInt& kept) {
    const Registry& reg = TheRegistry();
    if (kept.ownKey) return true;
    if (kept.entry == KeptInt::kNoEntry || !reg.built || reg.layout != kept.layout || kept.entry >= reg.entries.size()) return false;
    const StoredPref& entry = reg.entries[kept.entry];
    return entry.prefType == kIntType && entry.value == kept.text;
}

void Keep(KeptInt& kept, const std::string& key, int defaultValue, int value) {
    const Registry& reg = TheRegistry();
    kept.store = engine::PrefsStore::changeCount();
    kept.registry = reg.changes;
    kept.defaultValue = defaultValue;
    kept.value = value;
    kept.layout = reg.layout;
    kept.text = IntToText(value);
    kept.ownKey = IsRegistryKey(key);
    auto at = reg.index.find(key);
    kept.entry = at == reg.index.end() ? KeptInt::kNoEntry : at->second;
}

// The store's int, searched for only when the key's entry is not known to stand.
int StoredInt(KeptInt& kept, const std::string& key, int defaultValue) {
    const engine::PrefsStore& store = Store();
    const uint64_t layout = engine::PrefsStore::layoutCount();
    if (!kept.place || kept.placeStore != &store || kept.placeLayout != layout) {
        kept.place = store.Find(key);
        kept.placeStore = &store;
        kept.placeLayout = layout;
        if (!kept.place) return defaultValue;
    }
    return store.GetInt(kept.place, defaultValue);
}

}  // namespace

int VeskPrefAdapter::GetInt(const std::string& key, int defaultValue) {
    const uint64_t store = engine::PrefsStore::changeCount();
    bool added = false;
    KeptInt& kept = KeptIntOf(key, added).second;
    const bool same = !added && kept.defaultValue == defaultValue;
    if (same && kept.store == store && kept.registry == TheRegistry().changes) return kept.value;
    int value = StoredInt(kept, key, defaultValue);
    if (same && value == kept.value && StillRecorded(kept)) {
        kept.store = store;
        kept.registry = TheRegistry().changes;
        return value;
    }
    std::string text = IntToText(value);
    const KnownRecord known = added ? KnownRecord::NotKnown : RecordAtKept(kept, key, text);
    if (known == KnownRecord::Done) {
        KeepRecorded(kept, defaultValue, value, std::move(text));
        return value;
    }
    if (known == KnownRecord::NotKnown) Record(key, kIntType, text);
    Keep(kept, key, defaultValue, value);
    return value;
}

void VeskPrefAdapter::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
    Record(key, kFloatType, FloatToText(value));
}

float VeskPrefAdapter::GetFloat(const std::string& key, float defaultValue) {
    float value = Store().GetFloat(key, defaultValue);
    Record(key, kFloatType, FloatToText(value));
    return value;
}

void VeskPrefAdapter::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
    Record(key, kStringType, value);
}

std::string VeskPrefAdapter::GetString(const std::string& key, const std::string& defaultValue) {
    std::string value = Store().GetString(key, defaultValue);
    Record(key, kStringType, value);
    return value;
}

std::string VeskPrefAdapter::GetString(const std::string& key) { return Store().GetString(key, ""); }

bool VeskPrefAdapter::HasKey(const std::string& key) { return Store().HasKey(key); }

void VeskPrefAdapter::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
    TheRegistry().Remove(key);
}

void VeskPrefAdapter::DeleteAll() {
    Store().DeleteAll();
    // The store is empty now, the saved document with it; the next recorded use builds
    // the registry afresh from that.
    TheRegistry().Clear();
}

void VeskPrefAdapter::Save() { Store().Save(); }

std::string VeskPrefAdapter::GetPrefWithPrefix(const std::string& key) { return key; }

void VeskPrefAdapter::CheckKeyIsUsed(const std::string& key, const std::string& type, const std::string& value) {
    try {
        if (IsRegistryKey(key)) return;
        // Built once; the check is here so a record makes no call for it.
        Registry& reg = TheRegistry();
        if (!reg.built) ReadStoredPrefData();
        reg.Put(key, type, value);
    } catch (const std::exception& e) {
        Logger().LogError(std::string("Recording \"") + key + "\" failed: " + e.what());
    }
}

const std::vector<StoredPref>& VeskPrefAdapter::ReadStoredPrefData() {
    Registry& reg = TheRegistry();
    if (reg.built) return reg.entries;
    reg.Clear();
    reg.built = true;
    std::string text = Store().GetString(VESK_ALL_KEYS_PREF_KEY, "");
    if (text.empty()) return reg.entries;
    std::vector<ImportEntry> entries;
    std::string error;
    std::vector<std::string> skipped;
    if (!ParseDocument(text, entries, error, skipped)) {
        // Starting empty lets the next save replace the damaged document.
        Logger().LogError("The saved key registry is damaged, starting a new one: " + error);
        return reg.entries;
    }
    for (const auto& s : skipped) Logger().LogWarning("The saved key registry's " + s + " is left out");
    for (const auto& e : entries)
        if (!IsRegistryKey(e.key)) reg.Put(e.key, TypeName(e.value), ValueText(e.value));
    return reg.entries;
}

void VeskPrefAdapter::SaveStoredPref() {
    Registry& reg = TheRegistry();
    if (!reg.built) return;
    PrefKeyData doc;
    doc.data = reg.entries;
    Store().SetString(VESK_ALL_KEYS_PREF_KEY, engine::ToJsonText(doc));
}

void VeskPrefAdapter::SendPrefEvent() {
    bool exportPrefs = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::IS_EXPORT_PREF, false, true);
    if (!exportPrefs) {
        SaveStoredPref();
        return;
    }
    // What the previous run saved at quit; this run's registry is not saved first.
    std::string json = ExportPrefs(false);
    Params params = Params::New();
    params.Set("pref", json);
    VeskEvent::Event("session_start_pref", &params);
}

std::string VeskPrefAdapter::ExportPrefs(bool saveFirst) {
    if (saveFirst) SaveStoredPref();
    std::string json = Store().GetString(VESK_ALL_KEYS_PREF_KEY, "");
    Logger().Log(json);
    engine::Application::SetClipboard(json);
    return json;
}

bool VeskPrefAdapter::ImportPrefs(const std::string& json, std::string* error) {
    std::vector<ImportEntry> entries;
    std::string why;
    std::vector<std::string> skipped;
    if (!ParseDocument(json, entries, why, skipped)) {
        Logger().LogError("Import refused, nothing was changed: " + why);
        if (error) *error = why;
        return false;
    }
    for (const auto& s : skipped) Logger().LogWarning("Import skips " + s);
    ReadStoredPrefData();
    for (const auto& e : entries) {
        if (IsRegistryKey(e.key)) continue;  // rewritten below from the merged registry
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>)
                    Store().SetInt(e.key, v);
                else if constexpr (std::is_same_v<V, float>)
                    Store().SetFloat(e.key, v);
                else
                    Store().SetString(e.key, v);
            },
            e.value);
        TheRegistry().Put(e.key, TypeName(e.value), ValueText(e.value));
    }
    // Saved now so the restarted game, and any later save of this run, keep the imported
    // values instead of the ones this run saw before.
    SaveStoredPref();
    Save();
    if (auto* world = engine::World::CurrentOrNull())
        world->LoadScene(0);
    else
        Logger().LogWarning("Imported preferences without a running game to restart");
    return true;
}

void VeskPrefAdapter::OnApplicationQuit() {
    try {
        SaveStoredPref();
    } catch (const std::exception& e) {
        Logger().LogError(std::string("Saving the key registry at quit failed: ") + e.what());
    }
}

void VeskPrefAdapter::ForgetRegistry() { TheRegistry().Clear(); }
