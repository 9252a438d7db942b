/*
 * Fills the envelope that opens the SDK's request records. Identity, install and attribution
 * values are copied from the running core; the rest is read from the application, the device, the
 * remote values and the clocks. Without a core that second half still runs, and the core's fields
 * keep what they held. The language code and the UTC offset text are kept per thread and made
 * again only when the locale or the offset changes.
 */
#include "foundation/sdk/base_data.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/world.h"
#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/utils.h"

namespace {

// Both Chinese variants share one code, and a language without a case of its own leaves the switch
// and gets "en". The results are literals, so LanguageCode can keep the bare pointer.
const char* IsoLanguage(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
        case L::English: return "en";
        case L::German: return "de";
        case L::French: return "fr";
        case L::Spanish: return "es";
        case L::Italian: return "it";
        case L::Portuguese: return "pt";
        case L::Russian: return "ru";
        case L::Japanese: return "ja";
        case L::Korean: return "ko";
        case L::ChineseSimplified:
        case L::ChineseTraditional: return "zh";
        case L::Turkish: return "tr";
        case L::Polish: return "pl";
        case L::Dutch: return "nl";
        case L::Arabic: return "ar";
        case L::Indonesian: return "id";
        case L::Thai: return "th";
        case L::Vietnamese: return "vi";
        case L::Unknown: break;
    }
    return "en";
}

// The local UTC offset written like a time span: "05:30:00", "-08:00:00".
std::string TimezoneOffset() {
    using namespace std::chrono;
    // The two clocks are read one after the other, so their difference may miss the true offset by
    // a little. Rounding gives 19800 for 19799.9998, where cutting off would give 19799.
    auto offset = round<seconds>(engine::Clock::Now() - engine::Clock::UtcNow()).count();
    // Every event writes it and it changes only with the zone: the text is kept.
    thread_local long long keptOffset = 0;
    thread_local std::string kept;
    // The empty check is for a thread's first call: at offset 0 the number already matches, and an
    // unwritten text would be returned.
    if (!kept.empty() && offset == keptOffset) return kept;
    bool west = offset < 0;
    // The sign is taken off first, as / and % would give negative parts: -13500 becomes 13500,
    // then 3, 45 and 0, written "-03:45:00".
    long long s = west ? -offset : offset;
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", west ? "-" : "", s / 3600, s / 60 % 60, s % 60);
    keptOffset = offset;
    kept = text;
    return kept;
}

// The language code of a locale's text: every event writes it, and it changes only with the
// locale.
const char* LanguageCode(const std::string& locale) {
    thread_local std::string keptLocale;
    thread_local const char* kept = nullptr;
    // The null pointer marks a thread's first call; an empty locale would otherwise match the
    // empty keptLocale and return null.
    if (!kept || locale != keptLocale) {
        kept = IsoLanguage(engine::Application::systemLanguage());
        keptLocale = locale;
    }
    return kept;
}

}  // namespace

void BaseData::FillBaseData(int64_t sessionID) {
    try {
        DrovmarkCore* core = DrovmarkCore::Instance();
        if (core) {
            bundle = core->bundle;
            idfa = core->idfa;
            idfv = core->idfv;
            build_number = core->buildNumber;
            real_session_id = core->realSessionId;
            first_install_time = core->firstInstallTime;
            install_time = core->installTime;
            consent_status = core->consentStatus;
            adid = core->adid;
            network_name = core->networkName;
            campaign_name = core->campaignName;
            adgroup_name = core->adgroupName;
            creative_name = core->creativeName;
            ua_cost = core->uaCost;
            mirror_data = core->mirrorData;
            user_id = core->userId;
            drovmark_id = core->userId;
        }
        app_version = engine::Application::version();
        device_cpu_arch = engine::SystemInfo::processorType();
        locale = engine::Application::localeName();
        lang = LanguageCode(locale);
        user_tag = RemoteConfig::GetInstance().userTag;
        os_version = engine::SystemInfo::operatingSystem();
        device_model = engine::SystemInfo::deviceModel();
        sdk_version = DrovmarkConstants::SdkVersion;
        kelvash_version = DrovmarkConstants::SdkVersion;
        create_date = Utils::Timestamp();
        session_id = sessionID;
        if (engine::World* world = engine::World::CurrentOrNull())
            real_time_since_start_up = static_cast<float>(world->time().realtimeSinceStartup);
        // Taken this late so that a fill that throws above uses up no number.
        if (core) order = core->TakeEventOrder();
        timezone_offset = TimezoneOffset();
    } catch (const std::exception& e) {
        DrovmarkLog::LogError("BASE_DATA", std::string("Filling the request envelope failed: ") + e.what());
    }
}
