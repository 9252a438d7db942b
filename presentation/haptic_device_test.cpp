#include "presentation/haptic_device.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A session plays haptics for as long as it runs: the built-in device's record keeps the
// latest ones in order and stays bounded.
TEST(RecordingHapticDeviceTest, TheRecordKeepsTheLatestEntriesInOrderAndStaysBounded) {
    constexpr size_t kKept = RecordingHapticDevice::kKeptEntries;
    for (size_t played : {size_t{0}, size_t{1}, kKept, 2 * kKept - 1, 2 * kKept, 2 * kKept + 1, 10 * kKept + 3}) {
        SCOPED_TRACE("played " + std::to_string(played));
        RecordingHapticDevice device;
        for (size_t i = 0; i < played; ++i) {
            if (i % 3 == 2)
                device.PlayPreset(HapticPreset::Selection);
            else
                device.PlayConstant(static_cast<float>(i), 0.f, 0.f);
        }
        const auto& entries = device.entries();
        EXPECT_GE(entries.size(), std::min(played, kKept));
        EXPECT_LT(entries.size(), 2 * kKept);
        // The entries are the last ones played, the newest last.
        for (size_t k = 0; k < entries.size(); ++k) {
            const size_t i = played - entries.size() + k;
            if (i % 3 == 2) {
                EXPECT_EQ(entries[k].what, "Selection") << "entry " << k;
            } else {
                EXPECT_EQ(entries[k].what, "Constant") << "entry " << k;
                EXPECT_EQ(entries[k].intensity, static_cast<float>(i)) << "entry " << k;
            }
        }
    }
}

}  // namespace
