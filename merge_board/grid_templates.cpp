/*
 * Builds board objects in code from primitive shapes, materials and components.
 * RegisterBoardTemplates stores builders under template names, to be run later with a world and a
 * parent, while the Create functions build their scene pieces at once. Nearly all shapes come from
 * AddShape, and cells draw on one shared set of materials. The shredder and the drag manager are
 * assembled inactive and switched on once their components are set up.
 */
#include "merge_board/grid_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/virtual_camera.h"
#include "engine/world.h"
#include "merge_board/bubble_offer.h"
#include "merge_board/cash_grid_object.h"
#include "merge_board/chest_grid_object.h"
#include "merge_board/drag_n_drop_manager.h"
#include "merge_board/drag_n_drop_object_model_controller.h"
#include "merge_board/grid.h"
#include "merge_board/grid_buy_canvas.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_model_controller.h"
#include "merge_board/grid_object_data_list_so.h"
#include "merge_board/shredder_controller.h"
#include "merge_board/drag_object_event_so.h"
#include "merge_board/table_grid.h"
#include "merge_board/trash_grid.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveShape;
using engine::Transform;
using engine::World;

std::shared_ptr<Material> Mat(const std::string& name, glm::vec4 color) { return Material::Create(name, color); }

// Shared by every cell, as authored materials are.
struct CellMaterials {
    std::shared_ptr<Material> highlight = Mat("GridHighlight", {0.35f, 0.95f, 0.35f, 1.f});
    std::shared_ptr<Material> plate = Mat("GridPlate", {0.55f, 0.6f, 0.7f, 1.f});
    std::shared_ptr<Material> grey = Mat("GridGrey", {0.4f, 0.4f, 0.4f, 1.f});
    std::shared_ptr<Material> floor = Mat("GridFloor", {0.25f, 0.3f, 0.4f, 1.f});
    std::shared_ptr<Material> floorLocked = Mat("GridFloorLocked", {0.12f, 0.12f, 0.15f, 1.f});
};

const CellMaterials& Materials() {
    // Built on the first call, not during static initialisation, and kept until the program ends,
    // so cells share the same material objects.
    static const CellMaterials m;
    return m;
}

MeshRenderer* AddShape(World& world, Transform* parent, const std::string& name, PrimitiveShape shape, glm::vec3 size,
                       glm::vec3 localPosition, const std::shared_ptr<Material>& material) {
    GameObject* go = world.CreateGameObject(name, parent);
    // The position is relative to the parent, so callers place a part within its cell or model
    // wherever that stands.
    go->transform().SetLocalPosition(localPosition);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->shape = shape;
    renderer->size = size;
    renderer->SetSharedMaterial(material);
    return renderer;
}

// Label positions per level: bigger objects push the label further out.
std::vector<glm::vec3> LabelPositions(int levels, float startZ) {
    std::vector<glm::vec3> out;
    // One entry per level, each 0.02 further towards negative z. With 20 levels from -0.75, the
    // first lies at -0.75 and the last at -1.13.
    for (int i = 0; i < levels; ++i) out.emplace_back(0.f, 0.05f, startZ - 0.02f * static_cast<float>(i));
    return out;
}

// The hit area of a cell: the cell itself as drawn (the hit test sees the object where the
// camera shows it on the floor, and moves the area half a unit to the front).
void SetCellHitArea(GridUtilities& behaviour, glm::vec3 size) {
    // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
    behaviour.SetBound(BoundsController(glm::vec3(0.f, 0.f, 0.5f), glm::quat(1.f, 0.f, 0.f, 0.f), size));
    behaviour.SetControlArea(glm::vec3(1.f, 0.f, 1.f));
}

GameObject* BuildCell(World& world, Transform* parent) {
    const CellMaterials& m = Materials();
    GameObject* root = world.CreateGameObject("GridCell", parent);
    auto* cell = root->AddComponent<Grid>();
    auto behaviour = std::make_unique<TableGrid>();
    // The area is set while the behaviour is still held here; the move below hands ownership to
    // the cell and leaves this pointer null. The 2 by 2 area is slightly wider than the 1.9 floor.
    SetCellHitArea(*behaviour, glm::vec3(2.f, 2.f, 2.f));
    cell->SetGridUtilities(std::move(behaviour));
    auto* view = root->AddComponent<GridModelController>();

    // Lowered by half its 0.1 height, so the top face of the centred box lies at height 0, where
    // the plate and the board objects rest.
    MeshRenderer* floor = AddShape(world, &root->transform(), "Floor", PrimitiveShape::Box, {1.9f, 0.1f, 1.9f},
                                   {0.f, -0.05f, 0.f}, m.floor);
    MeshRenderer* plate = AddShape(world, &root->transform(), "Plate", PrimitiveShape::Cylinder, {1.5f, 0.04f, 1.5f},
                                   {0.f, 0.02f, 0.f}, m.plate);
    // The plate starts hidden. The view receives both the object, to show or hide it, and the
    // renderer, to change its material.
    plate->gameObject().SetActive(false);
    GameObject* label = world.CreateGameObject("LevelCanvas", &root->transform());
    label->transform().SetLocalPosition({0.f, 0.05f, -0.75f});
    MeshRenderer* background = AddShape(world, &label->transform(), "LevelBackground", PrimitiveShape::Quad,
                                        {0.6f, 0.6f, 0.f}, glm::vec3(0.f), Mat("LevelBackground", GridModelController::LevelBackgroundColor));
    // Here the renderer is disabled and the object stays active, matching the renderer pointer
    // passed in the parts. The lock image below is hidden as a whole object and passed as one.
    background->SetEnabled(false);
    // Text and lock image lie 0.01 above the background, since quads in the same plane would
    // flicker against each other.
    MeshRenderer* text = AddShape(world, &label->transform(), "LevelText", PrimitiveShape::Quad, {0.5f, 0.4f, 0.f},
                                  {0.f, 0.01f, 0.f}, Mat("LevelText", glm::vec4(1.f)));
    MeshRenderer* lockImage = AddShape(world, &label->transform(), "LockedImage", PrimitiveShape::Quad,
                                       {0.5f, 0.5f, 0.f}, {0.f, 0.01f, 0.f}, Mat("LockedImage", {0.8f, 0.8f, 0.85f, 1.f}));
    lockImage->label = "LOCK";
    lockImage->gameObject().SetActive(false);

    // The parts are gathered after the shapes exist, because the view gets direct pointers to them
    // and does no search by name here.
    GridModelController::Parts parts;
    parts.plate = &plate->gameObject();
    parts.plateRenderer = plate;
    parts.floorRenderer = floor;
    parts.labelCanvas = label;
    parts.levelText = text;
    parts.backgroundImage = background;
    parts.lockedImage = &lockImage->gameObject();
    view->SetParts(parts);
    // The table lengths come from the catalogue limits, 20, 3 and 5, so raising a limit lengthens
    // its table as well.
    view->SetLabelPositions(LabelPositions(BoardCatalogue::MaxHookLevel, -0.75f),
                            LabelPositions(BoardCatalogue::MaxChestLevel, -0.8f),
                            LabelPositions(BoardCatalogue::MaxCashLevel, -0.8f));
    // The two default materials are the ones the plate and floor were built with. Change them in
    // both places, or a cell returned to its defaults will not look as it did at first.
    view->m_highlightMaterial = m.highlight;
    view->m_defaultMaterial = m.plate;
    view->m_greyMaterial = m.grey;
    view->m_bgDefaultMaterial = m.floor;
    view->m_bgLockedMaterial = m.floorLocked;
    cell->SetGridModelController(view);
    return root;
}

glm::vec4 KindColor(GridObjectType type, int level) {
    // Hook levels 1 to 20 map to 0.05 to 1. Level 10 gives 0.5 and the colour 0.65, 0.65, 0.55;
    // level 20 ends at 0.4, 0.8, 0.9. Chests and cash ignore the level.
    const float t = static_cast<float>(level) / 20.f;
    switch (type) {
        case GridObjectType::Hook: return {0.9f - 0.5f * t, 0.5f + 0.3f * t, 0.2f + 0.7f * t, 1.f};
        case GridObjectType::Chest: return {0.6f, 0.35f, 0.1f, 1.f};
        case GridObjectType::Cash: return {0.2f, 0.75f, 0.3f, 1.f};
        // Leaves the switch for the white below, which values outside the enumeration get too.
        case GridObjectType::BubbleOffer: break;
    }
    return glm::vec4(1.f);
}

template <class Kind>
GameObject* BuildBoxObject(World& world, Transform* parent, GridObjectType type, int level) {
    GameObject* root = &BuildBoardObject<Kind>(world, parent, type, level)->gameObject();
    // Centred at half its height, the collider stands on the floor. It is 1.4 wide and deep
    // against a body of 1.1 by 0.9, so a press just beside the body still hits, yet it stays
    // within a 2 unit cell.
    root->AddComponent<engine::BoxCollider>(glm::vec3(0.f, 0.5f, 0.f), glm::vec3(1.4f, 1.f, 1.4f));
    return root;
}

}  // namespace

// The model with one shape that shows the level.
DragNDropObjectModelController* BuildBoardObjectModel(World& world, GameObject& root, GridObjectType type, int level) {
    GameObject* modelObject = world.CreateGameObject("Model", &root.transform());
    auto* model = modelObject->AddComponent<DragNDropObjectModelController>();
    const glm::vec4 color = KindColor(type, level);
    auto defaultMaterial = Mat(ToString(type) + "Default", color);
    // Only the colour channels are scaled to 35 percent; alpha is set to 1 again, so a locked
    // object is darker but not transparent. A chest of 0.6, 0.35, 0.1 becomes 0.21, 0.1225, 0.035.
    auto lockMaterial = Mat(ToString(type) + "Locked", glm::vec4(glm::vec3(color) * 0.35f, 1.f));
    PrimitiveShape shape = type == GridObjectType::Hook ? PrimitiveShape::Cylinder : PrimitiveShape::Box;
    // The body is raised by half of this height to stand on the floor: 0.6 for a hook, 0.4 for the
    // others.
    glm::vec3 size = type == GridObjectType::Hook ? glm::vec3(0.8f, 1.2f, 0.8f) : glm::vec3(1.1f, 0.8f, 0.9f);
    MeshRenderer* body = AddShape(world, &modelObject->transform(), "Body", shape, size, {0.f, size.y * 0.5f, 0.f},
                                  defaultMaterial);
    body->label = std::to_string(level);
    model->AddMeshRenderer(body);
    // The default material is the one the body already wears, so the model starts in its unlocked
    // look.
    model->SetMaterials(defaultMaterial, lockMaterial);
    return model;
}

// Has to run before anything asks for these templates by name. The loops here cover chests and
// cash.
void RegisterBoardTemplates() {
    GridBuyCanvas::RegisterTemplate();
    engine::Templates::Register(GridController::DefaultGridTemplate, BuildCell);
    // The names come from the same TemplateName that fills the catalogue rows, so a row's
    // GridObject finds its builder. The level is captured by value because the builder runs after
    // the loop variable is gone.
    for (int level = 1; level <= BoardCatalogue::MaxChestLevel; ++level)
        engine::Templates::Register(BoardCatalogue::TemplateName(GridObjectType::Chest, level), [level](World& w, Transform* p) {
            return BuildBoxObject<ChestGridObject>(w, p, GridObjectType::Chest, level);
        });
    for (int level = 1; level <= BoardCatalogue::MaxCashLevel; ++level)
        engine::Templates::Register(BoardCatalogue::TemplateName(GridObjectType::Cash, level), [level](World& w, Transform* p) {
            return BuildBoxObject<CashGridObject>(w, p, GridObjectType::Cash, level);
        });
    // The bubble offer registers its own template, so it has no loop here.
    RegisterBubbleOfferTemplate();
}

Grid* CreateTrashCell(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("TrashGrid", parent);
    // SetPosition places the pad in world space, whatever the parent's position. CreateShredder
    // uses the same coordinates, which keeps the blades and the glow around this pad.
    go->transform().SetPosition({BoardLayout::TrashX, 0.f, BoardLayout::TrashZ});
    auto* cell = go->AddComponent<Grid>();
    auto behaviour = std::make_unique<TrashGrid>();
    // Twice as wide as a board cell's area, to cover the 3.8 wide floor. The behaviour is again
    // set up before ownership moves to the cell.
    SetCellHitArea(*behaviour, glm::vec3(4.f, 2.f, 2.f));
    cell->SetGridUtilities(std::move(behaviour));
    MeshRenderer* floor = AddShape(world, &go->transform(), "TrashFloor", PrimitiveShape::Box, {3.8f, 0.1f, 1.8f},
                                   {0.f, -0.05f, 0.f}, Mat("Trash", {0.7f, 0.2f, 0.2f, 1.f}));
    floor->label = "SELL";
    return cell;
}

ShredderController* CreateShredder(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("Shredder", parent);
    // Inactive until the channel, canvas, blades and speed are set, so the component does not
    // start without them.
    go->SetActive(false);
    go->transform().SetPosition({BoardLayout::TrashX, 0.f, BoardLayout::TrashZ});
    // Lights the sell pad while an object is held.
    GameObject* canvas = world.CreateGameObject("TrashCanvas", &go->transform());
    // The glow reaches 0.2 past the 3.8 by 1.8 floor on each side and so shows as a rim around it.
    AddShape(world, &canvas->transform(), "TrashGlow", PrimitiveShape::Box, {4.2f, 0.06f, 2.2f}, {0.f, 0.02f, 0.f},
             Mat("TrashGlow", {1.f, 0.5f, 0.45f, 1.f}));
    // The canvas has its own active flag, so it stays dark when the shredder is switched on at the
    // end.
    canvas->SetActive(false);
    // A blade wheel on each side of the pad, two crossed arms each.
    std::vector<GameObject*> wheels;
    // Left is built first, and SetBlades below relies on it: index 0 is the left wheel and index 1
    // the right. At 2.6 from the centre, both stand clear of the glow, which ends at 2.1.
    for (float side : {-1.f, 1.f}) {
        GameObject* wheel = world.CreateGameObject(side < 0.f ? "BladesLeft" : "BladesRight", &go->transform());
        wheel->transform().SetLocalPosition({side * 2.6f, 0.7f, 0.f});
        // Each arm is 1.2 long and centred on the hub, so turning one by 90 degrees about z makes
        // a cross. With the hub at 0.7, the upright arm ends 0.1 above the floor.
        for (float angle : {0.f, 90.f}) {
            MeshRenderer* arm = AddShape(world, &wheel->transform(), "Blade", PrimitiveShape::Box, {0.16f, 1.2f, 0.16f},
                                         glm::vec3(0.f), Mat("ShredderBlade", {0.75f, 0.77f, 0.8f, 1.f}));
            arm->transform().SetLocalEulerAngles({0.f, 0.f, angle});
        }
        wheels.push_back(wheel);
    }
    world.CreateGameObject("ShredderCameraTarget", &go->transform());
    auto* shredder = go->AddComponent<ShredderController>();
    shredder->SetEventChannel(DragObjectEventSo::Shared());
    shredder->SetTrashCanvas(canvas);
    shredder->SetBlades({wheels[0]}, {wheels[1]});
    shredder->m_speed = 1.2f;
    go->SetActive(true);
    return shredder;
}

DragNDropManager* CreateDragNDropManager(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("DragNDropManager", parent);
    // Inactive until the bounds are set, as with the shredder.
    go->SetActive(false);
    auto* manager = go->AddComponent<DragNDropManager>();
    // The start point and the bounds share the drag plane's height, and the bounds have no
    // thickness there. They span x from -5 to 5 and z from -10 to 4.
    manager->m_instantiantionPoint = glm::vec3(0.f, BoardLayout::DragPlaneY, 0.f);
    // From the trash cell's far edge to beyond the fifth row, across all five columns.
    manager->SetBounds(BoundsController(glm::vec3(0.f, BoardLayout::DragPlaneY, -3.f), glm::quat(1.f, 0.f, 0.f, 0.f),
                                        glm::vec3(10.f, 0.f, 14.f)));
    go->SetActive(true);
    return manager;
}

// Relative to the anchor the base covers z from -10 to -2, which puts 1 unit of it under the near
// row. Its top is at -0.3, below the underside of cell floors at -0.1 when both stand at the same
// height, so the two do not overlap.
void CreateBoardBase(World& world, Transform* startAnchor) {
    // The anchor stays 3 units ahead of the board's near edge: the base runs from under the
    // near row to the bottom of the view, and ends well before the camera.
    AddShape(world, startAnchor, "BoardBase", PrimitiveShape::Box, {11.f, 0.1f, 8.f}, {0.f, -0.35f, -6.f},
             Mat("BoardBase", {0.22f, 0.24f, 0.28f, 1.f}));
}

engine::Camera* CreateBoardCamera(World& world) {
    GameObject* go = world.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    // The position is set before LookAt, which aims from where the camera stands. From here the
    // view drops 18 over 14.5 forward, about 51 degrees downwards.
    go->transform().SetPosition({0.f, 18.f, -17.f});
    go->transform().LookAt({0.f, 0.f, -2.5f});
    auto* camera = go->AddComponent<engine::Camera>();
    // Goes live on the scene's virtual camera, when there is one, and then follows it.
    go->AddComponent<engine::CameraBrain>()->SetDefaultBlendSeconds(0.f);
    return camera;
}
