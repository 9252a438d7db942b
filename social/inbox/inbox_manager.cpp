#include "social/inbox/inbox_manager.h"

#include "foundation/sdk/drovmark_log.h"
#include "social/inbox/inbox_service.h"

engine::Task<std::vector<InboxItem>> InboxManager::GetInbox() {
    std::string message;
    try {
        co_return co_await InboxService::GetInboxAsync();
    } catch (const std::exception& e) {
        message = e.what();
    }
    DrovmarkLog::LogError("InboxManager", "Error getting inbox: " + message);
    co_return std::vector<InboxItem>{};
}

engine::Task<bool> InboxManager::MarkAsRead(int32_t inboxItemId) {
    std::string message;
    try {
        co_await InboxService::MarkAsReadAsync(inboxItemId);
        co_return true;
    } catch (const std::exception& e) {
        message = e.what();
    }
    DrovmarkLog::LogError("InboxManager", "Error marking inbox item as read: " + message);
    co_return false;
}
