#pragma once
// The awaitable social request of the inbox and team clients: one POST whose task yields the
// parsed reply (statuses 200 and 201; no value for an empty body) or fails with a
// std::runtime_error: the reply's errorMessage for another status, the transport's text, or
// "Error {code}: {message}" for an error reply of the service. The time-out is the remote
// integer `timeoutKey` (seconds), else `defaultTimeout`.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/task.h"
#include "foundation/sdk/remote_config.h"
#include "social/transport/generic_network_manager.h"
#include "social/transport/generic_response_ops.h"

namespace social_transport {

template <class T, class Request>
engine::Task<std::optional<T>> MakeRequestAsync(const std::string& url, const Request& data, const char* timeoutKey,
                                                int defaultTimeout) {
    int timeout = RemoteConfig::GetInstance().GetInt(timeoutKey, defaultTimeout);
    std::string body = GenericResponseOps::PrepareBodyJson(data);
    engine::TaskCompletionSource<std::optional<T>> tcs;
    auto fail = [tcs](const std::string& text) mutable {
        tcs.TrySetException(std::make_exception_ptr(std::runtime_error(text)));
    };
    auto onResponse = [tcs, fail](const GenericResponse<T>& r) mutable {
        if (r.responseCode == 200 || r.responseCode == 201) {
            tcs.TrySetResult(r.data);
        } else {
            fail(r.errorMessage);
        }
    };
    auto onFailed = [fail](const engine::HttpResponse& r) mutable { fail(SocialUtils::DescribeErrorResponse(r)); };
    GenericNetworkManager<T> manager;
    StartOnCore(manager.PostWithResponseSocial(url, body, onResponse, fail, timeout, false, onFailed), fail);
    return tcs.task();
}

template <class Request>
engine::Task<void> MakeVoidRequestAsync(const std::string& url, const Request& data, const char* timeoutKey,
                                        int defaultTimeout) {
    auto reply = MakeRequestAsync<UnreadBody>(url, data, timeoutKey, defaultTimeout);
    co_await reply;
}

}  // namespace social_transport
