#pragma once
// Rope colours by hook level, plain and for hooks standing in locked cells. Authored as the
// resource text "RopeColorDataList".
#include <memory>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/json_record.h"

struct RopeColor {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;
    glm::vec4 rgba() const { return {r, g, b, a}; }
};
JSON_RECORD(RopeColor, r, g, b, a)

struct RopeColorData {
    int32_t level = 0;
    RopeColor color;
    RopeColor lockedColor;
};
JSON_RECORD(RopeColorData, level, color, lockedColor)

class RopeColorDataList {
public:
    static constexpr const char* ResourceName = "RopeColorDataList";

    // The colour of the last entry whose level is below the hook level, else the first
    // entry's; opaque black for an empty table.
    glm::vec4 GetColor(int level) const;
    glm::vec4 GetLockedColor(int level) const;

    // The authored table, read once; an empty table when the text is missing or broken.
    static std::shared_ptr<const RopeColorDataList> Shared();

    std::vector<RopeColorData> ropeColorDataList;
};
JSON_RECORD(RopeColorDataList, ropeColorDataList)
