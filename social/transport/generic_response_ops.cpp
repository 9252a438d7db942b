/*
 * Chooses the endpoint table for a request from the environment in Social's configuration at the
 * moment of the call, keeping no copy between calls.
 */
#include "social/transport/generic_response_ops.h"

#include "social/player/social.h"

DrovmarkEnvironment GenericResponseOps::CurrentEnvironment() {
    return Social::Instance().socialConfig().drovmarkEnvironment;
}

bool GenericResponseOps::IsProductionEnvironment() {
    return CurrentEnvironment() == DrovmarkEnvironment::Production;
}

const SocialEndpointTable& GenericResponseOps::Endpoints() {
    return IsProductionEnvironment() ? SocialConst::Get() : SocialConstDev::Get();
}
