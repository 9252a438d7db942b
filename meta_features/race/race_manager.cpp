#include "meta_features/race/race_manager.h"

#include "engine/game_object.h"
#include "foundation/game_session.h"

void RaceManager::Awake() {
    auto& session = GameSession::Of(gameObject().world());
    engine::Ref<RaceManager> self(this);
    auto call = [self](void (RaceManager::*op)()) {
        return [self, op] {
            if (self) (self.get()->*op)();
        };
    };
    _tokens += session.OnFlowStarted.Subscribe(call(&RaceManager::Initialize));
    _tokens += session.OnLevelStarted.Subscribe(call(&RaceManager::OnLevelStart));
    _tokens += session.OnLevelWon.Subscribe(call(&RaceManager::OnLevelComplete));
    _tokens += session.OnLevelLost.Subscribe(call(&RaceManager::OnLevelFail));
}
