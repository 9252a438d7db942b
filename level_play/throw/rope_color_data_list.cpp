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

// The authored rule: walking the rows, an entry below the level replaces the colour, and so
// does any entry while the colour is black (a black first entry keeps being replaced). So
// the answer is the first colour that is not black from the last entry below the level (the
// first entry when none is below), else the last entry's: found without picking every row.
template <class Pick>
glm::vec4 ColorFor(const std::vector<RopeColorData>& rows, int level, Pick pick) {
    if (rows.empty()) return kBlack;
    size_t from = rows.size();
    while (from > 0 && rows[from - 1].level >= level) --from;
    from = from == 0 ? 0 : from - 1;
    for (size_t i = from; i + 1 < rows.size(); ++i) {
        const glm::vec4 c = pick(rows[i]);
        if (!IsBlack(c)) return c;
    }
    return pick(rows.back());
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
