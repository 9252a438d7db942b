#pragma once
// Builds the inbox's request records. A failure while building (before the task exists) is
// logged under "InboxApi" and raised again; failures of the request travel in the task.
#include <optional>

#include "engine/task.h"
#include "social/inbox/inbox_ops.h"

class InboxApi {
public:
    static InboxApi& Instance();

    engine::Task<std::optional<InboxResponse>> GetInboxAsync();
    engine::Task<void> MarkAsReadAsync(int32_t inboxItemId);

private:
    InboxOps _inboxOps;
};
