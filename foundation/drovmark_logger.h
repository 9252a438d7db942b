#pragma once
// Forwards the game's error and exception log lines to the publisher SDK as "log" events,
// so faults seen on players' devices reach the backend. Switched by remote SUBMIT_LOGS on
// its first frame; remote IGNORED_LOG_STRINGS (";"-separated, case-insensitive) names
// lines to drop. Lines written on other threads are forwarded on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/log.h"

class DrovmarkLogger : public engine::Component {
public:
    // The player's level number for the events; -1 when the game flow is not there. The
    // game manager installs it; null goes back to -1.
    using LevelSource = std::function<int()>;
    static void SetLevelSource(LevelSource source);

    // Whether this line is dropped under that ignore list. Empty entries match nothing.
    static bool IsIgnored(const std::string& message, const std::string& ignoreList);

    bool subscribed() const { return listener_ != 0; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shared;
    void Subscribe();
    void Unsubscribe();
    void Forward(const engine::LogEntry& entry);

    int listener_ = 0;
    std::shared_ptr<Shared> shared_;
};
