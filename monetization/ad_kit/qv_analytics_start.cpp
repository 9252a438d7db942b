// The analytics and crash-report start-up the wrapper runs when it wakes: collection on,
// the analytics id event, the crash-report user id, adapter versions and user tag, and the
// consent decisions.
#include "engine/object.h"
#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/params.h"
#include "foundation/sdk/remote_config.h"
#include "monetization/ad_kit/mediation_version_reporter.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

// Read by name below.
static const RemoteReadNames::Names kReadNames{"consent_mode_v2_enabled"};

namespace {

constexpr const char* kAnalytics = "ANALYTICS";

}  // namespace

void QVAdvertisementManager::InitAnalytics() {
    if (!_analyticsAdapter) return;
    // The SDK may report ready later, so the callback tests its reference to the wrapper before
    // using it.
    engine::Ref<QVAdvertisementManager> self(this);
    _analyticsAdapter->Initialize([self] {
        if (self) self->OnAnalyticsReady();
    });
}

// Runs once the SDK reports ready. The order matters to listeners and reports: subscribers first,
// then collection, identity and versions, with the consent decisions last.
void QVAdvertisementManager::OnAnalyticsReady() {
    DrovmarkLog::Log(kAnalytics, "Analytics SDK initialized");
    OnAnalyticsInitialized();
    auto analytics = _analyticsAdapter;
    analytics->SetAnalyticsCollectionEnabled(true);
    analytics->GetAnalyticsInstanceId([](const std::string& id) {
        // An empty id sends neither the event nor the log line.
        if (id.empty()) return;
        Params params = Params::New().Set("analyticsId", id);
        Drovmark::Event("drovmark_analytics_user_id", -1, &params);
        DrovmarkLog::Log(kAnalytics, "Analytics instance id: " + id);
    });
    auto* core = DrovmarkCore::Instance();
    if (!core) return;
    // An empty user id is skipped rather than sent as a blank value, and so is an empty tag below.
    if (!core->userId.empty()) analytics->SetCrashReportUserId(core->userId);
    MediationVersionReporter::ReportVersionsToCrashReporter();
    const std::string& tag = RemoteConfig::GetInstance().userTag;
    if (!tag.empty()) DrovmarkLog::LogCustomKey("user_tag", tag);
    auto consent = core->GetAdapter<IConsentDrovmarkAdapter>();
    // The steps above have already run by now; without the adapter only the two consent calls
    // below are left out.
    if (!consent) {
        DrovmarkLog::LogError(kAnalytics, "The consent adapter is missing");
        return;
    }
    // False is the fallback, and with the flag off the adapter is not asked about analytics
    // consent at all.
    if (RemoteConfig::GetInstance().GetBool("consent_mode_v2_enabled", false) && consent->DidAnalyticsConsentSet())
        analytics->SetAnalyticsConsent(consent->GetAnalyticsConsentStatus());
    // Crash reporting does not depend on the flag above; with no decision its collection setting
    // is left as it was.
    if (consent->HasCrashReportConsentDecision())
        analytics->SetCrashReportCollectionEnabled(consent->GetCrashReportConsent());
}
