#pragma once
// Which deployment of the social service the layer talks to.
#include <cstdint>

enum class DrovmarkEnvironment : int32_t { Development = 0, Production = 1 };

struct SocialConfig {
    DrovmarkEnvironment drovmarkEnvironment = DrovmarkEnvironment::Production;

    SocialConfig() = default;
    explicit SocialConfig(DrovmarkEnvironment environment) : drovmarkEnvironment(environment) {}
};

const char* ToString(DrovmarkEnvironment environment);
