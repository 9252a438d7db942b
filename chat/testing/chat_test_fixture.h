#pragma once
// Set-up of the chat tests: the social test world (a running core with its game id and
// secret, a fresh Social) plus a loopback chat server that both endpoint tables point at, a
// local player with a social id, and frame pumps. Pump steps frames in which no time passes,
// so real loopback I/O can take as long as the machine needs without any time-out firing;
// Advance lets real (and game) time pass, frame by frame.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "chat/core/drovmark_chat.h"
#include "chat/core/native_web_socket_client.h"
#include "chat/testing/loopback_chat_server.h"
#include "social/testing/social_test_fixture.h"

class ChatTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        DrovmarkChat::Reset();
        NativeWebSocketClient::ClearTrustedCertificates();
        StartChatServer(false);
        core->userId = "user-1";
        Player player;
        player.socialId = "s-1";
        player.playerName = "Ann";
        Social::Instance().internal().SetPlayer(player);
    }
    void TearDown() override {
        DrovmarkChat::Reset();
        NativeWebSocketClient::ClearTrustedCertificates();
        // Tasks the chat left waiting resume from the frame loop: a few frames end them
        // before their world goes.
        for (int i = 0; i < 8; ++i) world->Step(0.f);
        chat.reset();
        SocialTest::TearDown();
    }

    void StartChatServer(bool tls, bool trust = true) {
        chat.reset();
        chat = std::make_unique<chat_testing::LoopbackChatServer>(chat_testing::LoopbackChatServer::Options{tls});
        SocialSettings settings = SocialSettings::Current();
        settings.production.chatHost = chat->base();
        settings.development.chatHost = chat->base();
        SocialSettings::SetCurrent(settings);
        if (tls && trust) NativeWebSocketClient::AddTrustedCertificate(chat->certificatePem());
    }

    // Steps frames without time passing until done() holds; false after `limit` of wall time.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            world->Step(0.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Lets `seconds` of time pass in frames of `step`.
    void Advance(double seconds, double step = 0.25) {
        for (double t = 0; t < seconds - 1e-9; t += step) world->Step(static_cast<float>(std::min(step, seconds - t)));
    }
    // Log lines (any level) containing `text`.
    size_t Logged(const std::string& text) const {
        size_t n = 0;
        for (auto& e : logs)
            if (e.message.find(text) != std::string::npos) ++n;
        return n;
    }

    std::string Channel() const { return "team_7"; }

    std::unique_ptr<chat_testing::LoopbackChatServer> chat;
};
