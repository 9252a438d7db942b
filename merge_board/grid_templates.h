#pragma once
// The board's object templates, registered in one place: the board cell ("GridCell"), the
// buy canvas of an unbought row, one template per chest and cash row of the catalogue
// ("GridObject_Chest_1", "GridObject_Cash_2"), the bubble offer and the trash cell. Registering again replaces
// them, so calling it twice is harmless. The hook rows ("GridObject_Hook_3") are level
// play's, which builds them on BuildBoardObject.
#include "engine/game_object.h"
#include "engine/world.h"
#include "merge_board/grid_object_data_list_so.h"
#include "merge_board/grid_object_type.h"

namespace engine {
class Camera;
}  // namespace engine
class DragNDropManager;
class DragNDropObjectModelController;
class Grid;
class ShredderController;

void RegisterBoardTemplates();

// A board object of a catalogue row: a root named after its template with the kind's
// component, and a model with one shape that shows the level. The caller adds the collider.
DragNDropObjectModelController* BuildBoardObjectModel(engine::World& world, engine::GameObject& root,
                                                      GridObjectType type, int level);
template <class Kind>
Kind* BuildBoardObject(engine::World& world, engine::Transform* parent, GridObjectType type, int level) {
    engine::GameObject* root = world.CreateGameObject(BoardCatalogue::TemplateName(type, level), parent);
    auto* kind = root->AddComponent<Kind>();
    kind->SetModelController(BuildBoardObjectModel(world, *root, type, level));
    return kind;
}

// The trash cell beside the board: whatever is released over it is sold.
Grid* CreateTrashCell(engine::World& world, engine::Transform* parent);
// The shredder on the sell pad: two spinning blade wheels, the trash canvas lit while an
// object is held, and the camera's anchor for the pull ("ShredderCameraTarget").
ShredderController* CreateShredder(engine::World& world, engine::Transform* parent);
// The drag plane (2 units above the cells) and the drag area covering the board and the
// trash cell.
DragNDropManager* CreateDragNDropManager(engine::World& world, engine::Transform* parent);
// The ground the camera sees between the board's near edge and the bottom of the screen,
// under the start anchor so it moves back with the rows.
void CreateBoardBase(engine::World& world, engine::Transform* startAnchor);
// A main camera looking down at the board from behind its last row, so every cell of a
// five-row board and the trash cell are on the portrait screen.
engine::Camera* CreateBoardCamera(engine::World& world);

namespace BoardLayout {
// World position of the trash cell.
inline constexpr float TrashX = 0.f;
inline constexpr float TrashZ = 3.f;
// Height of the drag plane.
inline constexpr float DragPlaneY = 2.f;
}  // namespace BoardLayout
