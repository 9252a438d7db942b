/*
 * Switches a vehicle between its intact look and its scattered one by toggling renderers and
 * throwing prepared child parts. The authoring calls run first and in order: renderers are found
 * by name, then the loose parts below them are collected into two lists, body and armour. The two
 * explosion calls read those lists through Live, and OnFailReset undoes both. Body and armour
 * parts are thrown by separate calls, so breaking both takes both.
 */
#include "level_play/objects/level_object_destroyer_controller.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <string>

#include "engine/game_object.h"
#include "engine/world.h"
#include "level_play/objects/resettable_object.h"

namespace {

// Takes the name by value because it lowercases it in place. "ShieldPiece0" and "ArmorPart2"
// match, "BodyPart0" does not. The unsigned char parameter matters: tolower is undefined for
// negative char values.
bool IsArmourName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("shield") != std::string::npos || name.find("armor") != std::string::npos;
}

template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& refs) {
    // Refs that no longer point at an object are left out, so callers can use each pointer without
    // a null test.
    std::vector<T*> out;
    for (const auto& r : refs)
        if (r) out.push_back(r.get());
    return out;
}

// The inactive children of a renderer's object (or of its only child) get a part each.
std::vector<ExplosionResettable*> MakeParts(engine::Renderer& renderer, bool armour) {
    engine::Transform* root = &renderer.transform();
    // Steps down one level when a lone child holds the parts, as with a model nested under its
    // renderer.
    if (root->childCount() == 1 && root->GetChild(0)->childCount() > 0) root = root->GetChild(0);
    for (auto* child : root->children()) {
        auto& go = child->gameObject();
        if (go.activeSelf()) continue;
        // The body pass leaves armour-named children alone, so they don't end up in the body's
        // list.
        if (!armour && IsArmourName(go.name())) continue;
        auto* part = go.GetComponent<ExplosionResettable>();
        // An existing component is reused, which lets authoring run again without doubling it.
        if (!part) part = go.AddComponent<ExplosionResettable>();
        part->SetDependencies();
    }
    // Collects from the whole subtree, so parts deeper than the loop went are included if they
    // already carry the component. The true argument is needed because the parts are inactive.
    return renderer.GetComponentsInChildren<ExplosionResettable>(true);
}

}  // namespace

void LevelObjectDestroyerController::ApplyExplosion(const glm::vec3& /*position*/, float force, float radius) {
    if (m_parentRenderer) m_parentRenderer->SetEnabled(false);
    for (auto* r : shieldRenderers()) r->SetEnabled(false);
    const glm::vec3 centre = transform().position();
    for (auto* part : bodyParts()) {
        // Parts wait inactive, so each is woken before it gets its push.
        part->gameObject().SetActive(true);
        part->AddExplosionForce(force, centre, radius, false);
    }
}

void LevelObjectDestroyerController::ApplyExplosionShield(const glm::vec3& position, float force, float radius) {
    for (auto* r : shieldRenderers()) r->SetEnabled(false);
    auto& rng = engine::World::Current().random();
    std::uniform_real_distribution<float> up(0.f, 1.f);
    std::uniform_real_distribution<float> side(-0.5f, 0.5f);
    for (auto* part : shieldParts()) {
        part->gameObject().SetActive(true);
        // Separate locals fix the order of the two random draws; inside one expression it would be
        // unspecified. With position (2, 0, 7), u 0.5 and v -0.25 the centre is (1.75, 0.5, 7).
        const float u = up(rng);
        const float v = side(rng);
        const glm::vec3 centre = position + glm::vec3(0.f, 1.f, 0.f) * u + glm::vec3(1.f, 0.f, 0.f) * v;
        part->AddExplosionForce(force, centre, radius, true);
    }
}

void LevelObjectDestroyerController::OnFailReset() {
    if (m_parentRenderer) m_parentRenderer->SetEnabled(true);
    for (auto* r : shieldRenderers()) r->SetEnabled(true);
    for (auto* part : bodyParts()) part->OnReset();
    for (auto* part : shieldParts()) part->OnReset();
}

void LevelObjectDestroyerController::SetRenderers(engine::Renderer* parentRenderer,
                                                  const std::vector<ExplosionResettable*>& parts) {
    m_parentRenderer = parentRenderer;
    m_explosionRbs.assign(parts.begin(), parts.end());
}

void LevelObjectDestroyerController::SetShieldRenderers(const std::vector<engine::Renderer*>& renderers) {
    m_shieldRenderers.assign(renderers.begin(), renderers.end());
}

void LevelObjectDestroyerController::SetShieldParts(const std::vector<ExplosionResettable*>& parts) {
    m_explosionShieldDestroyable.assign(parts.begin(), parts.end());
}

std::vector<ExplosionResettable*> LevelObjectDestroyerController::bodyParts() const { return Live(m_explosionRbs); }
std::vector<ExplosionResettable*> LevelObjectDestroyerController::shieldParts() const {
    return Live(m_explosionShieldDestroyable);
}
std::vector<engine::Renderer*> LevelObjectDestroyerController::shieldRenderers() const {
    return Live(m_shieldRenderers);
}

void LevelObjectDestroyerController::SetNewObject(engine::Renderer* parentRenderer) {
    m_parentRenderer = parentRenderer;
    SetRigidbodies();
}

void LevelObjectDestroyerController::SetDependicies() {
    // The armour list is rebuilt from empty, but the body is replaced only if a renderer without
    // an armour name turns up; with several, the last one found wins.
    m_shieldRenderers.clear();
    for (auto* r : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        if (IsArmourName(r->gameObject().name()))
            m_shieldRenderers.emplace_back(r);
        else
            m_parentRenderer = r;
    }
}

void LevelObjectDestroyerController::SetRigidbodies() {
    // Without a body the current part list stays as it is.
    if (!m_parentRenderer) return;
    auto parts = MakeParts(*m_parentRenderer, false);
    m_explosionRbs.assign(parts.begin(), parts.end());
}

void LevelObjectDestroyerController::SetShieldRigidbodies() {
    // Cleared first because the loop appends. It reads the armour renderers, so those must be set
    // before this call.
    m_explosionShieldDestroyable.clear();
    for (auto* r : shieldRenderers())
        for (auto* part : MakeParts(*r, true)) m_explosionShieldDestroyable.emplace_back(part);
}
