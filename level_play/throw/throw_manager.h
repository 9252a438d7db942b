#pragma once
// Throws every board column's hooks into the lane in front of it, waits until every thrown
// column's flight is over, pulls the hooked objects back, waits until every hook is back,
// and then tells the game flow whether the level is completed or failed.
//
//   ThrowManager::Instance()->ThrowAll();   // the game flow's throw mode
//
// A throw always ends: a board without hooks, lanes with nothing to hit and tips that lose
// their target all report, and a throw that still has not ended after ThrowTimeout seconds
// is ended by force with an error line. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "foundation/scene_singleton.h"
#include "foundation/vlogger.h"
#include "level_play/throw/pull_multiplier_controller.h"
#include "level_play/throw/throw_config.h"
#include "level_play/throw/throw_handler.h"
#include "level_play/throw/throw_multiplier_controller.h"
#include "presentation/camera_follow_source.h"

class DragObjectTipModelController;
class GridDebugCanvasController;
class HookObject;
class LevelObject;
struct LevelObjective;
class ThrowColumnData;
class Thrower;

class ThrowManager : public SceneSingleton<ThrowManager>, public ICameraFollowSource {
public:
    static constexpr int DefaultColumnCount = 5;
    // Floated to the player when a column has lost its thrower.
    static constexpr const char* MissingThrowerText = "We are sorry about the bug...";
    // Game seconds after which a throw that has not ended is ended by force.
    static constexpr float ThrowTimeout = 120.f;

    // What the throw reads from the board, the level and the game flow. The scene's
    // managers by default; tests put their own fixtures in.
    struct Services {
        std::function<std::vector<HookObject*>(int column)> hooksOnColumn;
        std::function<std::vector<DragObjectTipModelController*>()> allTips;
        // The same tips into a reused list, for the camera's every frame; allTips without it.
        std::function<void(std::vector<DragObjectTipModelController*>& out)> collectTips;
        std::function<LevelObjective*()> levelObjective;
        std::function<float()> levelLength;
        std::function<int()> hookCount;
        std::function<void()> sendGridEvent;
        std::function<void()> onLevelCompleted;
        std::function<void()> onLevelFailed;
        // The board's world x and z of a column's first cell, when the board has one.
        std::function<bool(int column, float& x, float& z)> columnStart;
        static Services FromScene();
    };

    ThrowManager();
    ~ThrowManager() override;

    void Initialize();
    void ThrowAll();
    // Each thrown column's flight is over.
    void OnFinish();
    // Every hook of a thrown column is back.
    void OnLevelEnd(bool isFinished, int index);
    void ResetHook();

    const ThrowConfig& GetThrowConfig() const { return _runtimeThrowConfig; }
    void SetThrowOffset(float value) { _runtimeThrowConfig.HookOffset = value; }
    void SetTimeScale(float scale);
    std::shared_ptr<ThrowColumnData> GetThrowColumnData(LevelObject* object) const;
    int GetColumn(LevelObject* object) const;
    const std::vector<std::shared_ptr<ThrowColumnData>>& GetColumnDataList() const { return _columnDataList; }
    int GetThrowCount() const { return _throwCount; }
    bool IsDebugging() const { return isDebugging; }
    ThrowHandler* GetThrowHandler() const { return _throwHandler.get(); }
    void Dev_EnableDebugging();
    void Dev_DisableDebugging();
    // One power sum per lane, last column first.
    std::vector<std::string> GetColumnPowerData();

    ::PullMultiplierController PullMultiplierController;
    ::ThrowMultiplierController ThrowMultiplierController;
    // Raised when every column has been thrown.
    engine::Event<> OnThrow;

    // Scene set-up: one thrower per board column, in column order. Without them the
    // manager makes its own, placed at the board's columns at every throw.
    void SetThrowers(std::vector<Thrower*> throwers);
    const std::vector<engine::Ref<Thrower>>& throwers() const { return m_throwArray; }
    void SetServices(Services services) { _services = std::move(services); }
    void SetGridDebugCanvas(GridDebugCanvasController* overlay);
    const Services& services() const { return _services; }

    // The objective of the level being thrown (tips read it), or null.
    LevelObjective* CurrentObjective() const;
    std::vector<DragObjectTipModelController*> AllTips() const;

    // What the camera follows: the board's tips, the throw's progress and the hook offset.
    void CollectFollowTips(std::vector<CameraFollowTip*>& out) const override;
    bool AllHooksThrowCompleted() const override;
    float HookOffset() const override { return _runtimeThrowConfig.HookOffset; }

    // The game flow's checks: a throw runs from ThrowAll until its decision.
    bool isThrowing() const { return _isThrowing; }
    bool isPulling() const { return _isPulling; }
    bool awaitingDecision() const { return _finish; }
    // Ends the running throw without a decision.
    void EndThrow();
    const ThrowConfig& throwConfig() const { return _runtimeThrowConfig; }
    int throwsStarted() const { return _throwsStarted; }
    const std::vector<std::shared_ptr<ThrowColumnData>>& thrownColumns() const { return _throwColumbList; }
    const std::vector<int>& finishedColumnIndexList() const { return _finishedColumnIndexList; }

    // The developer overlay of column powers (the game flow reads the flag).
    bool isDebugging = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<std::vector<engine::Ref<LevelObject>>>& GetHitMatrix();
    engine::Routine PlacePendingWhenBoardIsBack();
    void EnsureThrowers();
    void PlaceThrowers();
    void ReserveThrowLists();
    void DetachColumns();
    // Objects a lane row holds without growing (a lane of the densest level holds fewer).
    static constexpr size_t LaneRoom = 64;
    // Tips the camera's list holds without growing (a board holds fewer hooks).
    static constexpr size_t TipRoom = 64;
    void ScheduleDecision(float delay);
    void Decide();
    void ForceEnd();
    float DecisionDelay() const;

    ThrowConfig _runtimeThrowConfig;
    std::vector<engine::Ref<Thrower>> m_throwArray;
    bool _ownThrowers = false;
    engine::Ref<GridDebugCanvasController> m_gridDebugCanvas;
    GridDebugCanvasController* DebugCanvas();
    VLogger _lgr{"ThrowManager", true};
    int _throwCount = 0;
    std::unique_ptr<ThrowHandler> _throwHandler;
    std::vector<std::shared_ptr<ThrowColumnData>> _throwColumbList;
    int _finishcount = 0;
    bool _finish = false;
    bool _isPulling = false;
    bool _onWin = false;
    std::vector<int> _finishedColumnIndexList;
    std::vector<std::shared_ptr<ThrowColumnData>> _columnDataList;
    LevelObjective* _levelObjective = nullptr;
    // The columns are being thrown: _levelObjective is the objective.
    bool _throwingColumns = false;
    int _levelEndCount = 0;
    std::vector<std::vector<engine::Ref<LevelObject>>> _tempHitMatrix;
    Services _services;
    bool _initialized = false;
    bool _isThrowing = false;
    int _throwsStarted = 0;
    // Game time since ThrowAll, for the time-out.
    float _throwTime = 0.f;
    engine::TweenRef _decisionCall;
    engine::EventToken _levelInitToken;
    engine::EventToken _throwOffsetToken;
    mutable std::vector<DragObjectTipModelController*> _followTips;
};
