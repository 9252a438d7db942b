#pragma once
// The runner's host of the team chat: installed with the social host (a social URL is set),
// it opens the team chat when the social start-up asks for it (remote "drovmark_chat_enabled"),
// runs the script's chat commands and adds the dump key "chat".
#include "engine/component.h"
#include "engine/event.h"

class TeamChatHost : public engine::Component {
public:
    static constexpr const char* DumpKey = "chat";

    // Back to a process that has not opened the chat (tests).
    static void Reset();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::EventToken chatStart_;
};
