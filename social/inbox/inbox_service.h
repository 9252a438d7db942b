#pragma once
// The inbox service: the API's failures become InboxOperationException (logged under
// "InboxService", the failure kept as the inner exception).
#include <vector>

#include "engine/task.h"
#include "social/inbox/inbox_records.h"

class InboxService {
public:
    // The reply's items; none for a reply without record or items.
    static engine::Task<std::vector<InboxItem>> GetInboxAsync();
    static engine::Task<void> MarkAsReadAsync(int32_t inboxItemId);
};
