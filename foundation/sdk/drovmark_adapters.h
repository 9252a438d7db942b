#pragma once
// The services the publisher SDK talks to through adapters that other parts of the game
// register with the core (DrovmarkCore::AddAdapters). One adapter object may serve several
// roles by deriving from several interfaces.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

class IDrovmarkAdapter {
public:
    virtual ~IDrovmarkAdapter() = default;
};

using AdapterTextMap = std::map<std::string, std::string>;
using AdapterValue = std::variant<std::string, int64_t, double, bool>;
using AdapterParameters = std::map<std::string, AdapterValue>;

// The ad SDK's own event stream (level progress) and the lifetime value it keeps.
class IAdsDrovmarkAdapter : public virtual IDrovmarkAdapter {
public:
    virtual void TrackEvent(const std::string& name, const AdapterTextMap& values) = 0;
    // Revenue in US dollars: an ad's, and a purchase's. An adapter keeping no lifetime value
    // ignores them.
    virtual void LogLtv(double /*usdPrice*/, bool /*isCvServiceEnabled*/) {}
    virtual void LogIapLtv(double /*usdPrice*/) {}
};

class IAttributionDrovmarkAdapter : public virtual IDrovmarkAdapter {
public:
    // Answered later, or never.
    virtual void GetAdid(std::function<void(const std::string& adid)> callback) = 0;
    virtual void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                const std::string& network, const std::string& unit, const std::string& placement,
                                const std::string& format, const std::string& adUnitId,
                                const AdapterTextMap& extraParameters) = 0;
    virtual void TrackAttributionEvent(const std::string& token) = 0;
    // A purchase's revenue event: the token, the revenue in that currency, the store's
    // transaction id and the partner parameters. An adapter that tracks no purchases drops it.
    virtual void TrackRevenueEvent(const std::string& /*token*/, double /*revenue*/, const std::string& /*currency*/,
                                   const std::string& /*transactionId*/, const AdapterTextMap& /*partnerParameters*/) {}
    // Whether the attribution SDK may share the player's data (the CCPA answer). An adapter
    // without such a setting ignores it.
    virtual void SetDataSharingEnabled(bool) {}
    // The name the attribution SDK gives the mediation SDK's revenue.
    virtual std::string revenueSource() const = 0;
};

class ISocialNetworkDrovmarkAdapter : public virtual IDrovmarkAdapter {
public:
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AdapterTextMap& parameters) = 0;
};

enum class PublishingAdFormat { Unknown = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

// The parent publisher: ad life-cycle logs and currency transactions.
class IHalvoPublishingDrovmarkAdapter : public virtual IDrovmarkAdapter {
public:
    virtual void LogAdLoadEvent(const std::string& impressionId) = 0;
    virtual void LogAdLoadedEvent(const std::string& impressionId, const std::string& creativeId,
                                  int64_t latencyMs) = 0;
    virtual void LogAdLoadedDetailsEvent(const std::string& unitId, const std::string& impressionId,
                                         const std::string& networkName, PublishingAdFormat format,
                                         double revenue) = 0;
    virtual void LogAdLoadFailedEvent(const std::string& impressionId, int64_t latencyMs,
                                      const std::string& errorCode, const std::string& errorMessage) = 0;
    virtual void LogAdFailedEvent(const std::string& impressionId, const std::string& creativeId, int64_t latencyMs,
                                  const std::string& errorCode, const std::string& errorMessage) = 0;
    virtual void LogAdClickEvent(const std::string& impressionId, const std::string& creativeId,
                                 int64_t latencyMs) = 0;
    virtual void LogAdImpressionEvent(const std::string& unitId, const std::string& impressionId,
                                      PublishingAdFormat format, const std::string& networkName,
                                      const std::string& networkPlacement, double revenue,
                                      const std::string& revenuePrecision) = 0;
    virtual void LogTransaction(const std::string& type, int level, int64_t amount, int64_t finalAmount,
                                const std::string& source) = 0;
};

enum class BreadcrumbLevel { Info, Error };

// Analytics and crash reports.
class IAnalyticsDrovmarkAdapter : public virtual IDrovmarkAdapter {
public:
    virtual void Initialize(std::function<void()> onReady) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void GetAnalyticsInstanceId(std::function<void(const std::string& id)> callback) = 0;
    virtual void SetCrashReportUserId(const std::string& userId) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const AdapterParameters& parameters) = 0;
    virtual void SetAnalyticsConsent(bool granted) = 0;
    virtual void SetCrashReportCollectionEnabled(bool enabled) = 0;
    virtual void AddBreadcrumb(BreadcrumbLevel level, const std::string& filter, const std::string& message) = 0;
    // A non-fatal error on the crash report.
    virtual void RecordError(const std::string& message) = 0;
};

class IConsentDrovmarkAdapter : public virtual IDrovmarkAdapter {
public:
    virtual bool DidAnalyticsConsentSet() = 0;
    virtual bool GetAnalyticsConsentStatus() = 0;
    virtual bool HasCrashReportConsentDecision() = 0;
    virtual bool GetCrashReportConsent() = 0;
};
