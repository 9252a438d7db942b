#pragma once
// The board's object templates, registered in one place: the board cell ("GridCell"), the
// buy canvas of an unbought row, one
// template per catalogue row ("GridObject_Hook_3", "GridObject_Chest_1", "GridObject_Cash_2")
// and the trash cell. Registering again replaces them, so calling it twice is harmless.
namespace engine {
class Camera;
class GameObject;
class Transform;
class World;
}  // namespace engine
class DragNDropManager;
class Grid;

void RegisterBoardTemplates();

// The trash cell beside the board: whatever is released over it is sold.
Grid* CreateTrashCell(engine::World& world, engine::Transform* parent);
// The drag plane (2 units above the cells) and the drag area covering the board and the
// trash cell.
DragNDropManager* CreateDragNDropManager(engine::World& world, engine::Transform* parent);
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
