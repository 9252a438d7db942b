#pragma once
// Set-up of the social tests: the SDK test world with a running core that carries the game
// id and secret the loopback social server expects, both endpoint tables on that server, a
// fresh Social, and helpers that step frames until a callback has run.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/testing/loopback_http_server.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "social/endpoints/social_settings.h"
#include "social/player/social.h"
#include "social/testing/loopback_social_server.h"
#include "social/transport/social_http.h"

class SocialTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        StartServer(false);
    }
    void TearDown() override {
        Social::Reset();
        SocialSettings::Reset();
        SocialHttp::ClearTrustedCertificates();
        world.reset();
        server.reset();
        SdkTest::TearDown();
    }

    // A new server (TLS or plain) that both tables point at, and a new core and world.
    void StartServer(bool tls, bool trust = true) {
        Social::Reset();
        world = std::make_unique<engine::World>();
        server = std::make_unique<social_testing::LoopbackSocialServer>(
            social_testing::LoopbackSocialServer::Options{tls, "game-7", "secret-7"});
        SocialSettings settings;
        settings.production.proxyHost = server->url();
        settings.development.proxyHost = server->url() + "/dev";
        settings.timeoutBoundSeconds = 1;
        SocialSettings::SetCurrent(settings);
        SocialHttp::ClearTrustedCertificates();
        if (tls && trust) SocialHttp::AddTrustedCertificate(server->certificatePem());
        WriteSettings({{"game_id", "game-7"}, {"game_secret", "secret-7"}});
        core = StartCore();
    }

    // Steps frames until done() holds (false after `limit` of wall time).
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return engine::StepUntil(*world, done, limit);
    }
    // Steps frames until flag is set; false after the wait limit.
    bool Wait(const bool& flag) { return Until([&] { return flag; }); }
    // The body of the last request to this endpoint (after the API base), as JSON.
    nlohmann::json LastBody(const std::string& endpoint) const {
        std::string path = std::string(social_testing::LoopbackSocialServer::kApi) + endpoint;
        auto seen = server->requests();
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->path == path) return nlohmann::json::parse(it->body);
        return nullptr;
    }

    std::unique_ptr<social_testing::LoopbackSocialServer> server;
    DrovmarkCore* core = nullptr;
};
