#pragma once
// Chests and cash collected from the lane on their way to the board. Each one is written to
// a saved pending record the moment it leaves the lane and struck off in the frame its board
// object is placed and the board saved, so a process killed during the jump loses nothing:
// the next start places what is still pending (PlacePending).
//
//   CollectedBoardObjects::Deliver(GridObjectType::Chest, 1, cell, *levelObject, tween, true);
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/json_record.h"
#include "engine/tween.h"
#include "merge_board/grid_object_type.h"

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

class Grid;
class LevelObject;

struct PendingBoardObject {
    int Id = 0;
    GridObjectType ObjectType = GridObjectType::Chest;
    int Level = 1;
    // The reserved cell.
    int GridX = 0;
    int GridZ = 0;
};
JSON_RECORD(PendingBoardObject, Id, ObjectType, Level, GridX, GridZ)

struct PendingBoardObjectList {
    int NextId = 1;
    std::vector<PendingBoardObject> Pending;
};
JSON_RECORD(PendingBoardObjectList, NextId, Pending)

class CollectedBoardObjects {
public:
    static constexpr const char* PendingPref = "collected_board_objects";
    static constexpr float JumpPower = 2.f;
    static constexpr float JumpDuration = 0.6f;

    // Places a collected object on a reserved cell: in shredder mode the level object jumps
    // there first (jump keeps the running jump), otherwise it lands at once. The level
    // object is hidden when its board object exists.
    static void Deliver(GridObjectType type, int level, Grid* cell, LevelObject& object, engine::TweenRef& jump,
                        bool shredderMode);
    // Objects still pending from an earlier run go on the board: their reserved cell when it
    // is free, else the first free one; what finds no free cell stays pending.
    static void PlacePending();
    static PendingBoardObjectList Read();
    // A board object that found no free cell waits as a pending one with no reserved cell,
    // placed by the next PlacePending that finds a free cell.
    static void Keep(GridObjectType type, int level);

    // A collected chest that finds the board full goes to the piggy bank instead: raised with
    // the chest's world position and the number of chests (1).
    inline static engine::Event<glm::vec3, int> OnPiggyBankChest;

private:
    static int Add(GridObjectType type, int level, int x, int z);
    static void Remove(int id);
    static void Write(const PendingBoardObjectList& list);
    // Spawns into cell, or the first free cell when that one is taken; false when none is free.
    static bool PlaceOnBoard(GridObjectType type, int level, Grid* cell);
};
