/*
 * Each call pairs a settings endpoint with its request and gives both the same time-out key and
 * default; the transport's task goes back to the caller as it is.
 */
#include "social/inbox/inbox_ops.h"

#include "foundation/remote_read_names.h"
#include "social/transport/social_request_async.h"

// The same text as kTimeoutKey below, so a renamed key has to change in both places.
static const RemoteReadNames::Names kReadNames{"inbox_base_timeout"};

namespace {
constexpr const char* kTimeoutKey = "inbox_base_timeout";
constexpr int kDefaultTimeout = 30;
}  // namespace

engine::Task<std::optional<InboxResponse>> InboxOps::GetInboxAsync(const GetInboxRequest& request) const {
    return social_transport::MakeRequestAsync<InboxResponse>(Endpoints().GetInboxEp, request, kTimeoutKey,
                                                             kDefaultTimeout);
}

engine::Task<void> InboxOps::MarkAsReadAsync(const MarkAsReadRequest& request) const {
    return social_transport::MakeVoidRequestAsync(Endpoints().InboxReadEp, request, kTimeoutKey, kDefaultTimeout);
}
