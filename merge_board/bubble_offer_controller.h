#pragma once
// Decides when a bubble offer is placed on the board: a level offer every showFrequency
// levels from startLevel on (once per level, remembered in "BubbleOffer" + level), a fail
// offer after every failCount failed attempts at a level, and, after a merge, a chance of
// a merge offer once the best hook reaches mergeOfferLevel. The bubble itself (BubbleOffer)
// reads the table and which kind of offer it is from here when it is placed.
//
//   controller.Init();
//   controller.SetLevelFailCount({[] { return fails(); }, [] { resetFails(); }});
//   VeskGameManager::OnLevelInitialize.Subscribe([&] { controller.ShowBubbleOffer(); });
#include <functional>
#include <random>

#include "merge_board/bubble_offer_data.h"

class BubbleOfferController {
public:
    static constexpr const char* BubbleOfferPref = "BubbleOffer";

    // The current level's resettable fail count, which the lane keeps.
    struct LevelFailCount {
        std::function<int()> get;
        std::function<void()> reset;
    };

    BubbleOfferController() = default;
    ~BubbleOfferController();
    BubbleOfferController(const BubbleOfferController&) = delete;
    BubbleOfferController& operator=(const BubbleOfferController&) = delete;

    // Loads the table; from then on the bubbles placed read this controller.
    void Init();
    // Without one the fail count reads 0: no fail offers.
    void SetLevelFailCount(LevelFailCount failCount) { _failCount = std::move(failCount); }

    // Each time a level has been initialised: the board is set up, a cell is free, the game
    // is in its Start state and the rules say so. Placing one resets the level's fail count.
    void ShowBubbleOffer();
    // The offer rules for the current level (marks a level offer as shown).
    bool ShouldShowBubbleOffer();
    // After a merge, with the best hook level.
    void ShowMergeBubbleOffer(int maxHookLevel);
    bool IsLevelOffer() const { return _isLevelOffer; }
    bool initialized() const { return _initialized; }
    // Level-start checks asked for so far.
    int offerChecks() const { return _offerChecks; }

    const BubbleOfferData& GetBubbleOfferData() const { return _bubbleOfferData; }
    void SetBubbleOfferData(BubbleOfferData data) { _bubbleOfferData = std::move(data); }

    // The controller the bubbles read (the last one initialised and still alive), or null.
    static BubbleOfferController* Active() { return _active; }
    // x mod m as the rules count it: x mod 0 is x, x mod -1 is 0.
    static int Mod(int x, int m);
    // The current world's generator, which the bubbles draw from too.
    static std::mt19937& Random();

private:
    void SpawnBubble();

    BubbleOfferData _bubbleOfferData;
    bool _isLevelOffer = false;
    bool _initialized = false;
    int _offerChecks = 0;
    LevelFailCount _failCount;
    inline static BubbleOfferController* _active = nullptr;
};
