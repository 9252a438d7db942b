/*
 * Both methods await the API, keep a failure in locals, and log and rethrow it once the handler is
 * left. The new exception's own text is fixed; the cause is in the log and in inner().
 */
#include "social/inbox/inbox_service.h"

#include "foundation/sdk/drovmark_log.h"
#include "social/inbox/inbox_api.h"

engine::Task<std::vector<InboxItem>> InboxService::GetInboxAsync() {
    std::exception_ptr failure;
    std::string message;
    try {
        auto reply = co_await InboxApi::Instance().GetInboxAsync();
        // A reply without a record and an inbox without items look the same to the caller.
        co_return reply ? reply->Items : std::vector<InboxItem>{};
    } catch (const std::exception& e) {
        // The pointer keeps the exception alive after the handler ends. Exceptions not derived
        // from std::exception pass through unwrapped.
        failure = std::current_exception();
        message = e.what();
    }
    DrovmarkLog::LogError("InboxService", "Error getting inbox: " + message);
    throw InboxOperationException("Failed to retrieve inbox", failure);
}

engine::Task<void> InboxService::MarkAsReadAsync(int32_t inboxItemId) {
    std::exception_ptr failure;
    std::string message;
    try {
        co_await InboxApi::Instance().MarkAsReadAsync(inboxItemId);
        co_return;
    } catch (const std::exception& e) {
        failure = std::current_exception();
        message = e.what();
    }
    DrovmarkLog::LogError("InboxService", "Error marking inbox item as read: " + message);
    throw InboxOperationException("Failed to mark inbox item as read", failure);
}
