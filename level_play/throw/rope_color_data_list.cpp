#include "level_play/throw/rope_color_data_list.h"

#include <string>

#include "engine/log.h"
#include "engine/resources.h"

namespace {

const glm::vec4 kBlack{0.f, 0.f, 0.f, 1.f};

bool IsBlack(const glm::vec4& c) {
    const glm::vec4 d = c - kBlack;
    return glm::dot(d, d) < 9.9999994e-11f;
}

template <class Pick>
glm::vec4 ColorFor(const std::vector<RopeColorData>& rows, int level, Pick pick) {
    glm::vec4 result = kBlack;
    for (const auto& row : rows) {
        // A first entry that is itself black keeps being replaced by the next ones; that is
        // the authored table's rule, kept as it is.
        if (IsBlack(result)) result = pick(row);
        if (row.level < level) result = pick(row);
    }
    return result;
}

}  // namespace

glm::vec4 RopeColorDataList::GetColor(int level) const {
    return ColorFor(ropeColorDataList, level, [](const RopeColorData& r) { return r.color.rgba(); });
}

glm::vec4 RopeColorDataList::GetLockedColor(int level) const {
    return ColorFor(ropeColorDataList, level, [](const RopeColorData& r) { return r.lockedColor.rgba(); });
}

std::shared_ptr<const RopeColorDataList> RopeColorDataList::Shared() {
    static std::shared_ptr<const RopeColorDataList> shared = [] {
        auto table = std::make_shared<RopeColorDataList>();
        auto text = engine::Resources::LoadText(ResourceName);
        std::string error;
        if (!text)
            engine::Log::Error(std::string("No resource ") + ResourceName + "; ropes are black.");
        else if (!engine::TryFromJsonText(*text, *table, &error))
            engine::Log::Error(std::string(ResourceName) + " does not parse (" + error + "); ropes are black.");
        return std::shared_ptr<const RopeColorDataList>(std::move(table));
    }();
    return shared;
}
