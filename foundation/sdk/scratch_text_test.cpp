#include "foundation/sdk/scratch_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each text in use at once is its own, however deep, and each starts empty even where an
// earlier one left text behind.
TEST(ScratchTextTest, TextsInUseAtOnceAreApartAndEachStartsEmpty) {
    for (int depth : {1, 2, 4, 5, 9}) {
        SCOPED_TRACE(depth);
        for (int round = 0; round < 2; ++round) {
            std::vector<std::unique_ptr<ScratchText>> open;
            for (int i = 0; i < depth; ++i) {
                open.push_back(std::make_unique<ScratchText>());
                EXPECT_EQ(open.back()->str(), "") << "text " << i << " of round " << round;
                open.back()->str() = "text " + std::to_string(i) + std::string(40, 'x');
            }
            for (int i = 0; i < depth; ++i)
                EXPECT_EQ(open[i]->str(), "text " + std::to_string(i) + std::string(40, 'x'));
            // Given back last first, as scopes end.
            while (!open.empty()) open.pop_back();
        }
    }
}

TEST(ScratchTextTest, ALongTextIsNotKeptForTheNextUse) {
    {
        ScratchText big;
        big.str().assign(1 << 20, 'y');
    }
    ScratchText next;
    EXPECT_EQ(next.str(), "");
    EXPECT_LT(next.str().capacity(), size_t{1} << 20);
}

}  // namespace
