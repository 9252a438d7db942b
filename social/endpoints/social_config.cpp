#include "social/endpoints/social_config.h"

const char* ToString(DrovmarkEnvironment environment) {
    return environment == DrovmarkEnvironment::Production ? "Production" : "Development";
}
