/*
 * Keeps one process-wide list of trusted certificates: each new world's client loads it, and one
 * added later also goes to the current world's client.
 */
#include "social/transport/social_http.h"

namespace {
std::vector<std::string>& TrustedPems() {
    static std::vector<std::string> pems;
    return pems;
}
}  // namespace

SocialHttp::SocialHttp(engine::World& world) : client_(world.mainThreadQueuePtr()) {
    for (auto& pem : TrustedPems()) client_.AddTrustedCertificate(pem);
}

bool SocialHttp::AddTrustedCertificate(std::string_view pem) {
    // A throwaway client tests the certificate, so a rejected one never enters the list.
    engine::HttpClient probe(std::make_shared<engine::MainThreadQueue>());
    if (!probe.AddTrustedCertificate(pem)) return false;
    TrustedPems().emplace_back(pem);
    if (auto* world = engine::World::CurrentOrNull()) {
        if (auto* http = world->TryGet<SocialHttp>()) http->client_.AddTrustedCertificate(pem);
    }
    return true;
}

void SocialHttp::ClearTrustedCertificates() { TrustedPems().clear(); }
