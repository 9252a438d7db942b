/*
 * Turns a connection state into its name, and a value outside the four into "Unknown" rather than
 * failing.
 */
#include "chat/core/web_socket_client.h"

const char* ToString(WebSocketState state) {
    switch (state) {
        case WebSocketState::Connecting: return "Connecting";
        case WebSocketState::Open: return "Open";
        case WebSocketState::Closing: return "Closing";
        case WebSocketState::Closed: return "Closed";
    }
    return "Unknown";
}
