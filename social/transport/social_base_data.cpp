/*
 * Fills a new request's envelope from the SDK core, with session start 0 without one.
 */
#include "social/transport/social_base_data.h"

#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/utils.h"

SocialBaseData::SocialBaseData() {
    DrovmarkCore* core = DrovmarkCore::Instance();
    FillBaseData(core ? core->GetCurrentSession().start_time : 0);
    requestId = Utils::Timestamp();
}
