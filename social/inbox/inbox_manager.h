#pragma once
// The inbox's facade: never fails. Failures are logged under "InboxManager" and answer an
// empty list or false.
#include <vector>

#include "engine/task.h"
#include "social/inbox/inbox_records.h"

class InboxManager {
public:
    static engine::Task<std::vector<InboxItem>> GetInbox();
    static engine::Task<bool> MarkAsRead(int32_t inboxItemId);
};
