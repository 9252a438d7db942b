#include "social/inbox/inbox_api.h"

#include "foundation/sdk/drovmark_log.h"

InboxApi& InboxApi::Instance() {
    static InboxApi api;
    return api;
}

engine::Task<std::optional<InboxResponse>> InboxApi::GetInboxAsync() {
    try {
        return _inboxOps.GetInboxAsync(GetInboxRequest{});
    } catch (const std::exception& e) {
        DrovmarkLog::LogError("InboxApi", std::string("Error getting inbox: ") + e.what());
        throw;
    }
}

engine::Task<void> InboxApi::MarkAsReadAsync(int32_t inboxItemId) {
    try {
        MarkAsReadRequest request;
        request.Id = inboxItemId;
        return _inboxOps.MarkAsReadAsync(request);
    } catch (const std::exception& e) {
        DrovmarkLog::LogError("InboxApi", std::string("Error marking as read: ") + e.what());
        throw;
    }
}
