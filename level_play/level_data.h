#pragma once
// The level data: every level's objects and where they stand. The text form (resource
// "DefaultLevel", remote LEVEL_DATA) is the compressed form of this record's JSON.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json_record.h"
#include "level_play/level_objective.h"
#include "level_play/objects/object_type.h"

struct ObjectConfig {
    ::ObjectType ObjectType = ::ObjectType::CarBase_1x1;
    // "x;z" local to the level-object parent, y always 0; z falls away from the board.
    std::string positionData;
    // Kind-specific settings read by the object's handler; may be empty.
    std::string Data;

    glm::vec3 Position() const { return StringToVector3(positionData); }
    void SetPosition(const glm::vec3& position) { positionData = Vector3ToString(position); }

    // (0, 0, 0) when the text is missing, has fewer than two items or an item does not parse.
    static glm::vec3 StringToVector3(const std::string& text);
    // x and z with one decimal, point as separator, joined by ';'. Every finite float reads
    // back through StringToVector3 as itself, to that decimal.
    static std::string Vector3ToString(const glm::vec3& position);
};
JSON_RECORD(ObjectConfig, ObjectType, positionData, Data)

struct LevelConfig {
    int LevelId = 0;
    ::LevelObjective LevelObjective;
    // In placement order.
    std::vector<ObjectConfig> ObjectList;
};
JSON_RECORD(LevelConfig, LevelId, LevelObjective, ObjectList)

struct LevelData {
    std::vector<LevelConfig> LevelConfigList;

    // The first level of that id, or null.
    const LevelConfig* FindLevel(int levelId) const;
    LevelConfig* FindLevel(int levelId);

    // Throws CompressionError or engine::JsonError: the game cannot run without its levels.
    static LevelData FromCompressedText(const std::string& text);
    std::string ToCompressedText() const;
};
JSON_RECORD(LevelData, LevelConfigList)
