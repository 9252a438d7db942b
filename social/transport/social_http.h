#pragma once
// The social layer's HTTP client, one per world (an engine system), so requests end with the
// world that sent them. Tests trust their loopback server's certificate through it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http_client.h"
#include "engine/world.h"

class SocialHttp : public engine::EngineSystem {
public:
    explicit SocialHttp(engine::World& world);

    static SocialHttp& Current() { return engine::World::Current().Get<SocialHttp>(); }
    engine::HttpClient& client() { return client_; }

    // Trusted from now on by every world's social client (tests). False when not a certificate.
    static bool AddTrustedCertificate(std::string_view pem);
    static void ClearTrustedCertificates();

private:
    engine::HttpClient client_;
};
