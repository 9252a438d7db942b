#pragma once
// The chat's transport: one WebSocket connection, its four-value state, whole messages up as
// bytes. It knows nothing of JSON or channels. Every event is raised on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/http_client.h"
#include "engine/task.h"

enum class WebSocketState : int32_t { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };
const char* ToString(WebSocketState state);

class IWebSocketClient {
public:
    virtual ~IWebSocketClient() = default;

    engine::Event<> OnOpen;
    engine::Event<const std::string&> OnClose;  // the close reason
    engine::Event<const std::string&> OnError;
    engine::Event<const std::vector<uint8_t>&> OnMessage;  // one complete message

    virtual WebSocketState State() const = 0;
    virtual engine::Task<void> ConnectAsync(std::string url, engine::HttpHeaders headers) = 0;
    virtual engine::Task<void> CloseAsync() = 0;
    virtual engine::Task<void> SendTextAsync(std::string data) = 0;
};
