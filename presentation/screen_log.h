#pragma once
// The order in which screens were asked to show, each with the balances of that moment,
// for --dump-state ("screenLog": [{"screen", "money", "gold"}, ...]). It listens to the
// screen registry's show reports, so every CanvasController kind is seen without telling it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component.h"

class ScreenLog : public engine::Component {
public:
    static constexpr const char* DumpKey = "screenLog";

    struct Entry {
        std::string screen;
        int money = 0;
        int gold = 0;
    };

    ~ScreenLog() override;
    void Awake() override;
    void OnDestroy() override;

    const std::vector<Entry>& entries() const { return _entries; }
    nlohmann::ordered_json ToJson() const;

private:
    void OnLog(const std::string& message);
    void StopListening();

    std::vector<Entry> _entries;
    int _listener = -1;
};
