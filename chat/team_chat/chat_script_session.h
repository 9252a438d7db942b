#pragma once
// The runner's team chat commands (chat-open, chat-send, chat-help-request, chat-help-first,
// chat-history, chat-wait-help, chat-wait-reconnect, chat-quit) and what the dump's "chat" key
// shows. Commands run one at a time in script order once the social layer has started and the
// team commands queued before them have answered; the chat opened by the
// social start-up (remote "drovmark_chat_enabled") or by chat-open is the one they use.
#include <nlohmann/json.hpp>

class ChatScriptSession {
public:
    static void RegisterScriptCommands();
    // Starts the next queued command when none runs (the chat host, once a frame).
    static void Pump();
    static bool idle();
    // Binds the session to the current manager, recording its errors and availability.
    static void Watch();
    // {"channel", "initialized", "connection", "reconnectionAttempts", "messages", "errors",
    //  "outcomes"}.
    static nlohmann::ordered_json Dump();
    static void Reset();
};
