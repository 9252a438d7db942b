/*
 * Checks what the envelope holds when new, after a fill with a core and after a fill without one.
 * The cases set the core's values, the locale, the clock or the remote values by hand, fill a
 * record and compare its fields. The language and offset cases fill several records in a row, so
 * they also show that the kept texts give way when their source changes.
 */
#include "foundation/sdk/base_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

class BaseDataTest : public SdkTest {};

TEST_F(BaseDataTest, ANewRecordIsAndroidWithEmptyTexts) {
    BaseData d;
    EXPECT_EQ(d.platform, "android");
    EXPECT_EQ(d.timezone_offset, "");
    EXPECT_EQ(d.consent_status, "");
    EXPECT_TRUE(d.mirror_data.empty());
}

TEST_F(BaseDataTest, FillTakesTheCoresValuesAndItsNextOrder) {
    DrovmarkCore* core = DrovmarkCore::Create(*world);
    core->adid = "adid-1";
    core->campaignName = "spring";
    core->uaCost = 0.42;
    core->consentStatus = "granted";
    core->mirrorData = {{"k", "v"}};
    RemoteConfig::GetInstance().Init(ConfigResponse{"tag-7", {}});
    // Moves the clock on after the core is made, so create_date has to come from the moment of the
    // fill.
    nowMs += 5;

    BaseData a, b;
    a.FillBaseData(77);
    b.FillBaseData(77);
    EXPECT_EQ(a.session_id, 77);
    EXPECT_EQ(a.create_date, kStartMs + 5);
    EXPECT_EQ(a.user_id, core->userId);
    EXPECT_EQ(a.drovmark_id, core->userId);
    EXPECT_EQ(a.sdk_version, a.kelvash_version);
    EXPECT_EQ(a.adid, "adid-1");
    EXPECT_EQ(a.campaign_name, "spring");
    EXPECT_EQ(a.ua_cost, 0.42);
    EXPECT_EQ(a.consent_status, "granted");
    ASSERT_EQ(a.mirror_data.size(), 1u);
    EXPECT_EQ(a.mirror_data[0].value, "v");
    EXPECT_EQ(a.user_tag, "tag-7");
    EXPECT_EQ(a.lang, "en");
    EXPECT_EQ(a.locale, "en_US");
    EXPECT_EQ(a.device_model, "Pixel 8");
    EXPECT_EQ(a.first_install_time, core->firstInstallTime);
    // If the first fill gets n, the second gets n + 1 and the core is left at n + 2: each fill
    // takes exactly one number.
    EXPECT_EQ(b.order, a.order + 1);
    EXPECT_EQ(core->eventOrder(), b.order + 1);
}

TEST_F(BaseDataTest, LanguageCodeFollowsTheSystemLanguage) {
    // The last locale matches no listed language and shows the fallback to "en".
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE", "de"}, {"pt_BR", "pt"}, {"zh_TW", "zh"}, {"tr_TR", "tr"}, {"xx_YY", "en"}};
    for (auto [locale, iso] : cases) {
        engine::Application::SetLocaleName(locale);
        BaseData d;
        d.FillBaseData(0);
        EXPECT_EQ(d.lang, iso) << locale;
        EXPECT_EQ(d.locale, locale);
    }
}

TEST_F(BaseDataTest, TimezoneOffsetIsWrittenLikeATimeSpan) {
    // The -03:45 case shows that the sign is written once, in front, and not on the minutes as
    // well.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},         {5 * 3600 + 30 * 60, "05:30:00"}, {-8 * 3600, "-08:00:00"},
        {-(3 * 3600 + 45 * 60), "-03:45:00"}, {14 * 3600, "14:00:00"}};
    for (auto [seconds, text] : cases) {
        engine::Clock::SetLocalOffset(std::chrono::seconds(seconds));
        BaseData d;
        d.FillBaseData(0);
        EXPECT_EQ(d.timezone_offset, text) << seconds;
    }
}

// No core is made here, so user_id and order keep a new record's defaults.
TEST_F(BaseDataTest, WithoutACoreTheDeviceFieldsAreStillFilled) {
    BaseData d;
    d.FillBaseData(3);
    EXPECT_EQ(d.user_id, "");
    EXPECT_EQ(d.order, 0);
    EXPECT_EQ(d.app_version, "1.2.3");
    EXPECT_EQ(d.os_version, "Android OS 14 / API-34");
    EXPECT_EQ(d.session_id, 3);
}

}  // namespace
