#pragma once
// A chest on the board. A tap gives one prize (cash or a hook, rolled by the board's
// ChestPrizeController) per tap into a random free cell; the last prize takes the chest's
// own cell and the chest leaves the board. The prizes left are the hitCount of its own
// record, saved with the board. A tap that needs a free cell on a full board shows
// "THERE IS NO SPACE"; a roll that gives nothing (a level of 0 or less, no table row) leaves
// the chest as it was, so no tap is used up for nothing.
#include "merge_board/tappable_grid_object.h"

class ChestGridObject : public TappableGridObject {
public:
    static constexpr const char* NoSpaceText = "THERE IS NO SPACE";
    static constexpr float DoubleTouchDisabler = 0.2f;

    // The prizes left.
    int prizesLeft() const;
    // Records the touch time (the double-touch guard's clock: unscaled game time).
    void Touched();

protected:
    void OnTap() override;
    bool CanTouch() override;
    void OnPressEnded() override { Touched(); }

private:
    // Takes one prize off and gives it; false, with the chest as it was, when nothing came.
    bool OnPrize();
    // Back into its cell: the drag frames of the press may have moved it.
    void SnapBack();

    float _lastTouchTime = -1.f;
};
