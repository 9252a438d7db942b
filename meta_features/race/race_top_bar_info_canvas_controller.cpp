/*
 * Places one bubble per racer along a track by level and keeps the time text current while the bar
 * shows. Show builds the bubbles when isInitialized is false, and otherwise sorts and moves the
 * ones it has. _made owns the pool that is reused from race to race, while _bubbles lists those in
 * use; its sorted order decides the place numbers, the positions and the list given to the
 * standings.
 */
#include "meta_features/race/race_top_bar_info_canvas_controller.h"

#include <algorithm>

#include "engine/game_object.h"
#include "meta_features/race/race_button.h"
#include "meta_features/race/race_info_ui.h"
#include "meta_features/race/race_manager.h"
#include "presentation/screen_parts.h"
#include "presentation/ui_manager.h"

std::string RaceTopBarInfoCanvasController::TimeText(int seconds) {
    if (seconds < 60) return std::to_string(std::max(seconds, 0)) + " sec";
    const int days = seconds / 86400;
    // Each unit is taken from what the larger one leaves: 93780 s is 1 day with 7380 s over, which
    // gives "1 d 2 h 3 m".
    const int hours = seconds % 86400 / 3600;
    const int minutes = seconds % 3600 / 60;
    std::string text;
    if (days > 0) text += std::to_string(days) + " d ";
    if (hours > 0) text += std::to_string(hours) + " h ";
    if (minutes > 0) text += std::to_string(minutes) + " m";
    return text;
}

glm::vec2 RaceTopBarInfoCanvasController::BubblePosition(glm::vec2 start, glm::vec2 end, int level, int target,
                                                         int sortedIndex) {
    // Without a positive target every bubble counts as at the start, and a level beyond the target
    // stops at the end.
    const float fraction =
        target > 0 ? std::clamp(static_cast<float>(level) / static_cast<float>(target), 0.f, 1.f) : 0.f;
    // The offset keeps equal levels 10 apart. From -270 to 230, level 5 of 10 at sorted index 1
    // sits at -270 + 250 + 30 = 10.
    return start + (end - start) * fraction + glm::vec2(static_cast<float>(4 - sortedIndex) * 10.f, 0.f);
}

void RaceTopBarInfoCanvasController::Show(ScreenCallback onComplete) {
    if (!_standings) _standings = UiManager::Get<RaceInfoUi>();
    if (isInitialized) {
        UpdateUi();
        MoveBubbles(false);
    } else {
        Initialize();
    }
    engine::Ref<RaceTopBarInfoCanvasController> self(this);
    race_button::Rebind(m_button.get(), _buttonListener, [self] {
        if (self) self->OpenStandings();
    });
    // Stopping the old routine first means that repeated calls to Show leave one refresh loop
    // running, not several.
    StopTimeRefresh();
    _timeRefresh = StartRoutine(TimeRefresh());
    _timeRefreshRunning = true;
    CanvasController::Show(std::move(onComplete));
}

void RaceTopBarInfoCanvasController::Hide() {
    // TimeRefresh loops without an end of its own, so it has to be stopped here.
    StopTimeRefresh();
    CanvasController::Hide();
}

int RaceTopBarInfoCanvasController::GetPlayerPlacement() {
    // A place can be asked for before the bar was ever shown. The answer follows the last sort, so
    // levels won since then count after the next one.
    if (!isInitialized) Initialize();
    for (size_t i = 0; i < _bubbles.size(); ++i)
        if (_bubbles[i] && _bubbles[i]->IsPlayer()) return static_cast<int>(i) + 1;
    // Reached only if no player bubble is left; the player then counts as last.
    return static_cast<int>(_bubbles.size());
}

void RaceTopBarInfoCanvasController::OnRaceEnd() {
    isInitialized = false;
    Hide();
}

void RaceTopBarInfoCanvasController::Initialize() {
    isInitialized = true;
    std::vector<int> botSlots;
    if (auto* race = RaceManager::Instance()) {
        const auto& bots = race->GetBots();
        for (size_t i = 0; i < bots.size(); ++i)
            if (bots[i]) botSlots.push_back(static_cast<int>(i));
    }
    // Must be read before BindBubbles fills _made. New bubbles glide out from where they were
    // created, while reused ones jump, as they would otherwise glide from their places in the
    // previous race.
    const bool first = _made.empty();
    BindBubbles(botSlots);
    UpdateUi();
    MoveBubbles(!first);
}

// Bubbles are made once and reused: one for each slot holding a bot, in slot order (a free
// slot has none), then the player's; any left over from a bigger race stay hidden.
void RaceTopBarInfoCanvasController::BindBubbles(const std::vector<int>& botSlots) {
    auto* parent = m_track ? &m_track->transform() : &transform();
    // One more than the bots, for the player.
    const size_t used = botSlots.size() + 1;
    while (_made.size() < used)
        _made.push_back(TopBarRacerBubble::Create(gameObject().world(), *parent,
                                                  "RacerBubble" + std::to_string(_made.size())));
    _bubbles.clear();
    for (size_t i = 0; i < _made.size(); ++i) {
        auto* bubble = _made[i].get();
        if (!bubble) continue;
        bubble->gameObject().SetActive(i < used);
        if (i >= used) continue;
        // The player follows the last bot: with bots in slots 0 and 2, bubbles 0 and 1 take those
        // slots and bubble 2 is the player.
        const bool player = i == botSlots.size();
        bubble->Init(player, player ? -1 : botSlots[i]);
        _bubbles.push_back(bubble);
    }
}

// Highest level first; equal levels keep their order (at the first sort the bots' slot
// order, then the player).
void RaceTopBarInfoCanvasController::UpdateUi() {
    // Dead references go first, because the comparison and the loop below use each bubble
    // unchecked.
    std::erase_if(_bubbles, [](const auto& b) { return !b; });
    std::stable_sort(_bubbles.begin(), _bubbles.end(), [](const auto& a, const auto& b) { return a->Level() > b->Level(); });
    for (size_t k = 0; k < _bubbles.size(); ++k) {
        const int place = static_cast<int>(k) + 1;
        _bubbles[k]->UpdateUi(place, m_racerSprites.GetSpite(place));
    }
}

void RaceTopBarInfoCanvasController::MoveBubbles(bool instant) {
    // Running moves are dropped before new ones start, so two tweens never pull the same bubble to
    // different places.
    for (auto& move : _moves) move.Kill(false);
    _moves.clear();
    auto* race = RaceManager::Instance();
    const int target = race ? race->GetRaceLevelCount() : 0;
    for (size_t i = 0; i < _bubbles.size(); ++i) {
        auto* rect = _bubbles[i]->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const glm::vec2 to =
            BubblePosition(m_startPosition, m_endPosition, _bubbles[i]->Level(), target, static_cast<int>(i));
        if (instant) {
            rect->SetAnchoredPosition(to);
            continue;
        }
        // The bubble may be destroyed during the move, so the callback holds a Ref and checks it
        // at each step.
        engine::Ref<engine::RectTransform> r(rect);
        _moves.push_back(engine::Tweens::Value(rect->anchoredPosition(), to, MoveDuration, [r](glm::vec2 p) {
                             if (r) r->SetAnchoredPosition(p);
                         }).SetTarget(&rect->gameObject()));
    }
}

std::string RaceTopBarInfoCanvasController::timeText() const {
    auto* race = RaceManager::Instance();
    return TimeText(race ? race->GetRemainingDuration() : 0);
}

void RaceTopBarInfoCanvasController::OpenStandings() {
    if (!_standings) _standings = UiManager::Get<RaceInfoUi>();
    // The standings receive the bar's own sorted list, so both show the same order.
    if (auto* standings = _standings.get()) standings->Show(_bubbles, timeText());
}

void RaceTopBarInfoCanvasController::WriteTime() {
    const std::string text = timeText();
    if (auto* t = M_timeText.get()) t->SetText(text);
    if (auto* standings = _standings.get()) standings->SetTime(text);
}

engine::Routine RaceTopBarInfoCanvasController::TimeRefresh() {
    while (true) {
        // Written before the wait, so the time is right as soon as the bar shows and not one
        // interval later.
        WriteTime();
        co_await engine::WaitForSecondsRealtime{TimeRefreshSeconds};
    }
}

void RaceTopBarInfoCanvasController::StopTimeRefresh() {
    // The flag keeps a handle that was never started, or is already stopped, from being stopped.
    if (_timeRefreshRunning) StopRoutine(_timeRefresh);
    _timeRefreshRunning = false;
}

RaceTopBarInfoCanvasController* RaceTopBarInfoCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "RaceTopBarCanvas", 1);
    auto& t = go->transform();
    // Between the piggy bank and the challenge button, below the goal icons.
    engine::Button* button = ScreenParts::AddButton(world, t, "RaceBarButton", {0.f, 620.f}, {640.f, 110.f}, "",
                                                   {0.15f, 0.2f, 0.3f, 0.85f});
    auto* track = ScreenParts::AddRect(world, t, "RaceTrack", {0.f, 640.f}, {620.f, 70.f});
    engine::Image* line = ScreenParts::AddImage(world, track->transform(), "RaceTrackLine", {-20.f, 0.f}, {500.f, 8.f},
                                               {0.9f, 0.9f, 0.9f, 0.6f});
    // The line lies over the button's area and is created after it, so it must not catch the
    // button's presses.
    line->SetRaycastTarget(false);
    engine::Text* time = ScreenParts::AddText(world, t, "RaceTimeText", {0.f, 583.f}, {400.f, 36.f}, "", 30);
    auto* bar = go->AddComponent<RaceTopBarInfoCanvasController>();
    bar->m_track = track;
    bar->m_startPosition = {-270.f, 0.f};
    // The leader's offset of 40 takes a finished leader to 270, mirroring the start at -270.
    bar->m_endPosition = {230.f, 0.f};
    bar->m_racerSprites = RacerSprites::Default();
    bar->M_timeText = time;
    bar->m_button = button;
    return bar;
}
