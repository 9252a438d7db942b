/*
 * Runs the chat's script commands and gathers what the dump shows of them. A parser checks a
 * command's arguments and queues a function that makes its coroutine; Pump starts the queue only
 * when the team commands are idle and the social layer has started or reported an outcome. The
 * coroutines work on the manager that is current when they run and return a line saying how they
 * ended. Watch ties the event handlers to the current manager, so that errors and channel losses
 * collect in one static State until Reset replaces it.
 */
#include "chat/team_chat/chat_script_session.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "chat/core/drovmark_chat.h"
#include "chat/team_chat/team_chat_manager.h"
#include "engine/script_commands.h"
#include "engine/time.h"
#include "social/player/social.h"
#include "social/social_host.h"
#include "social/social_script_queue.h"
#include "social/team/team_script_session.h"

using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;
using Json = nlohmann::ordered_json;

namespace {

using Command = SocialScriptQueue::Command;

// The manager is held weakly, so watching it does not keep it alive after its owners have let it
// go.
struct State {
    SocialScriptQueue commands;
    std::weak_ptr<TeamChatManager> watched;
    std::vector<std::string> errors;
    // Losses of the channel after it was first available.
    bool everAvailable = false;
    // Each report of unavailability adds one, so two in a row count twice.
    int losses = 0;
    engine::EventTokens tokens;
};

// Built on first use, so it does not depend on the order in which static objects of other sources
// are initialised.
State& S() {
    static State s;
    return s;
}

// A command waits no longer than this many frames (the run's own --frames bound it too).
constexpr int kWaitFrames = 36000;

// A message without a sender gives empty strings. Rewards and member actions have no branch here
// and show just the four common keys.
Json MessageJson(const ChatMessage& m) {
    Json j{{"id", m.ID}, {"type", ToString(m.Type)}, {"sender", m.Sender ? m.Sender->id : ""},
           {"senderName", m.Sender ? m.Sender->name : ""}};
    if (auto* t = dynamic_cast<const TextMessage*>(&m)) j["text"] = t->Text;
    if (auto* h = dynamic_cast<const HelpMessage*>(&m)) {
        j["max"] = h->Max;
        j["received"] = h->Received;
        j["senders"] = h->Senders;
        j["helpedByMe"] = h->IsHelpedByMe;
    }
    if (auto* r = dynamic_cast<const JoinRequestMessage*>(&m)) j["requester"] = r->RequestingSocialId;
    return j;
}

std::shared_ptr<TeamChatManager> Manager() { return TeamChatManager::Current(); }

// A headless run steps its frames far faster than the wall clock, yet the chat's
// acknowledgement, connection and reconnection waits count frame time: while a command waits
// on the chat server, a frame lasts at least its own time, so those waits last what they say.
// A window's frames already do, and sleep nothing here.
void KeepToWallClock() {
    using Clock = std::chrono::steady_clock;
    // Starts at the clock's epoch, so the first call normally finds a long gap and does not sleep.
    static Clock::time_point last;
    // The cap keeps a single sleep to at most about 0.1 s. With a frame of 0.02 s and 0.005 s gone
    // since the last call, it sleeps for 0.015 s.
    auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::min(engine::Time::unscaledDeltaTime(), 0.1f)));
    auto since = Clock::now() - last;
    if (since < frame) std::this_thread::sleep_for(frame - since);
    // Read after the sleep, so the next call does not count this wait as time already spent.
    last = Clock::now();
}

engine::Task<std::string> OpenChat() {
    auto open = TeamChatManager::GetCurrentTeamChatAsync();
    auto m = co_await open;
    // Bound here and not left to the next Pump, so that errors and losses are recorded from the
    // moment the chat is open.
    ChatScriptSession::Watch();
    co_return m ? "open: " + m->channelId() : std::string("open: no team chat");
}

engine::Task<std::string> SendText(std::string text) {
    auto m = Manager();
    if (!m) co_return "send: no team chat";
    auto send = m->SendTextMessageAsync(text);
    co_await send;
    // Says that the send's task ended without throwing, not that the server took the text; what
    // the manager reports through OnError goes to the errors list.
    co_return "send: " + text;
}

engine::Task<std::string> RequestHelp(int amount) {
    auto m = Manager();
    if (!m) co_return "help-request: no team chat";
    auto send = m->RequestHelpAsync(amount);
    co_await send;
    co_return "help-request: " + std::to_string(amount);
}

// The first help request in the list that the own player (mine) or another player asked for.
std::shared_ptr<HelpMessage> FirstHelpRequest(const TeamChatManager& m, bool mine,
                                              const std::function<bool(const HelpMessage&)>& also = {}) {
    for (const auto& msg : m.messages()) {
        auto h = std::dynamic_pointer_cast<HelpMessage>(msg);
        // The comparison with mine picks the side: with mine false, a request passes when its
        // sender is not the own player. A request without a sender matches neither side.
        if (h && h->Sender && (h->Sender->id == m.socialId()) == mine && (!also || also(*h))) return h;
    }
    return nullptr;
}

engine::Task<std::string> HelpFirst() {
    auto m = Manager();
    if (!m) co_return "help: no team chat";
    auto target = FirstHelpRequest(*m, false);
    if (!target) co_return "help: no help request of another player";
    std::string id = target->ID;
    auto send = m->SendHelpAsync(id);
    co_await send;
    co_return "help: " + id;
}

engine::Task<std::string> History(int limit) {
    auto m = Manager();
    if (!m) co_return "history: no team chat";
    auto load = m->GetHistoryAsync(limit);
    auto page = co_await load;
    co_return "history: " + std::to_string(page.size()) + " messages";
}

// True once one of the own player's help requests has received help.
bool OwnRequestHelped() {
    auto m = Manager();
    // The condition is part of the search, so an own request still without help does not hide a
    // later one that has some.
    return m && FirstHelpRequest(*m, true, [](const HelpMessage& h) { return h.Received > 0; });
}

// Waits for the channel to be lost and initialised again.
engine::Task<std::string> WaitReconnect() {
    for (int frame = 0; frame < kWaitFrames; ++frame) {
        // Fetched anew on each pass, since the current manager may be absent for a while or be
        // another one after the wait.
        auto m = Manager();
        // losses counts from the start of the session, so a loss before this command was started
        // also satisfies it, and with the channel already back it answers on the first pass.
        if (S().losses > 0 && m && m->isInitialized()) co_return "wait-reconnect: " + m->channelId();
        auto next = engine::Delay(0, true);
        co_await next;
    }
    co_return "wait-reconnect: not reconnected";
}

// Looks at the message list and not at events, so help that came before the command counts too.
engine::Task<std::string> WaitHelp() {
    for (int frame = 0; frame < kWaitFrames; ++frame) {
        if (OwnRequestHelped()) co_return "wait-help: helped";
        auto next = engine::Delay(0, true);
        co_await next;
    }
    co_return "wait-help: no help came";
}

// The command makes the task when it is called, so parsing a script line sends nothing by itself.
ScriptParse Queue(const std::string& what, Command command) {
    return S().commands.Queue(what, SocialScriptQueue::FromTask(std::move(command)));
}

ScriptParse ParseText(const std::vector<std::string>& args) {
    if (args.empty()) return ScriptParse::Fail("expects a text");
    std::string text;
    // The words are joined again with single spaces: the arguments "good" and "luck" give "good
    // luck".
    for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
    return Queue("chat-send", [text] { return SendText(text); });
}

ScriptParse ParseCount(const std::vector<std::string>& args, const std::string& name,
                       std::function<engine::Task<std::string>(int)> run, int fallback) {
    int n = fallback;
    if (args.size() > 1) return ScriptParse::Fail(name + " takes at most one number");
    if (args.size() == 1) {
        try {
            size_t used = 0;
            n = std::stoi(args[0], &used);
            // stoi stops at the first character that is not part of the number: "12x" gives 12
            // with used at 2 of 3, and this check refuses it. Text without a number, or a number
            // too large for int, throws by itself and ends in the same failure. Zero and negative
            // numbers pass.
            if (used != args[0].size()) throw std::invalid_argument(args[0]);
        } catch (const std::exception&) {
            return ScriptParse::Fail(name + " expects a whole number");
        }
    }
    // Captured by copy, because the command runs after this function has returned.
    return Queue(name, [run, n] { return run(n); });
}

ScriptParse ParseNoArgs(const std::vector<std::string>& args, const std::string& name, Command command) {
    if (!args.empty()) return ScriptParse::Fail(name + " takes no arguments");
    return Queue(name, std::move(command));
}

}  // namespace

void ChatScriptSession::RegisterScriptCommands() {
    ScriptCommands::Register("chat-open",
                             [](const auto& a) { return ParseNoArgs(a, "chat-open", [] { return OpenChat(); }); });
    ScriptCommands::Register("chat-send", ParseText);
    ScriptCommands::Register("chat-help-request",
                             [](const auto& a) { return ParseCount(a, "chat-help-request", RequestHelp, 1); });
    ScriptCommands::Register("chat-help-first",
                             [](const auto& a) { return ParseNoArgs(a, "chat-help-first", [] { return HelpFirst(); }); });
    ScriptCommands::Register("chat-history", [](const auto& a) { return ParseCount(a, "chat-history", History, 100); });
    ScriptCommands::Register("chat-wait-help",
                             [](const auto& a) { return ParseNoArgs(a, "chat-wait-help", [] { return WaitHelp(); }); });
    ScriptCommands::Register("chat-wait-reconnect", [](const auto& a) {
        return ParseNoArgs(a, "chat-wait-reconnect", [] { return WaitReconnect(); });
    });
    // Not queued like the other commands: it gives the script a step of its own, which waits for
    // the queue under the same frame limit as the wait commands.
    ScriptCommands::Register("chat-quit", [](const std::vector<std::string>& args) {
        if (!args.empty()) return ScriptParse::Fail("chat-quit takes no arguments");
        return ScriptParse::Ok([](ScriptContext& ctx) {
            S().commands.QuitWhenIdle(ctx, kWaitFrames, "chat-quit: the chat commands did not answer");
        });
    });
}

void ChatScriptSession::Pump() {
    State& s = S();
    // Comes before the returns below, so a new manager is bound even when no command is waiting.
    Watch();
    // Has to precede the next check: the last command may still be running when none is left
    // waiting, and its waits need the pacing too.
    if (s.commands.running()) KeepToWallClock();
    if (!s.commands.waiting()) return;
    // After the team commands queued before: a chat follows the team the player is in.
    if (!TeamScriptSession::idle()) return;
    // An outcome alone is enough, so a start that ended without initialising the social layer does
    // not hold the queue back for good; commands that need a chat can then answer that there is
    // none.
    if (!Social::Instance().internal().IsInitialized() && SocialHost::lastOutcome().empty()) return;
    s.commands.Pump();
}

bool ChatScriptSession::idle() { return S().commands.idle(); }

void ChatScriptSession::Watch() {
    State& s = S();
    auto m = Manager();
    // Runs once a frame through Pump, so a manager already watched must leave here or its handlers
    // would be bound again. With no manager the earlier binding stays as it is.
    if (!m || s.watched.lock() == m) return;
    s.watched = m;
    // A manager is handed over once its channel is up, after its first availability report.
    if (m->isInitialized()) s.everAvailable = true;
    // Drops the handlers of the previous manager first, so that its events are not counted along
    // with those of the new one.
    s.tokens.Clear();
    s.tokens += m->OnChatAvailableStatusChanged.Subscribe([](bool up) {
        State& st = S();
        if (up) st.everAvailable = true;
        else if (st.everAvailable) st.losses++;
    });
    s.tokens += m->OnError.Subscribe(
        [](const std::string& title, const std::string& message) { S().errors.push_back(title + ": " + message); });
}

// Also works without a manager: the channel is null, initialized is false and the messages are
// empty, while errors and outcomes come from the session and remain. The ordered JSON type keeps
// the keys as written here.
Json ChatScriptSession::Dump() {
    State& s = S();
    auto m = Manager();
    Json messages = Json::array();
    if (m)
        for (const auto& msg : m->messages()) messages.push_back(MessageJson(*msg));
    return {{"channel", m ? Json(m->channelId()) : Json(nullptr)},
            {"initialized", m ? m->isInitialized() : false},
            {"connection", ToString(DrovmarkChat::ConnectionState())},
            {"reconnectionAttempts", DrovmarkChat::ReconnectionAttempts()},
            {"messages", messages},
            {"errors", s.errors},
            {"outcomes", s.commands.outcomes()}};
}

void ChatScriptSession::Reset() {
    State& s = S();
    s.tokens.Clear();
    s = State{};
}
