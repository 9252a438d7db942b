#pragma once
// The inbox's two requests, through the awaitable social request (time-out: remote
// "inbox_base_timeout", default 30 s).
#include <optional>

#include "engine/task.h"
#include "social/inbox/inbox_records.h"
#include "social/transport/generic_response_ops.h"

class InboxOps : public GenericResponseOps {
public:
    engine::Task<std::optional<InboxResponse>> GetInboxAsync(const GetInboxRequest& request) const;
    // The reply's body is not read.
    engine::Task<void> MarkAsReadAsync(const MarkAsReadRequest& request) const;
};
