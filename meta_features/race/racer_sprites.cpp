/*
 * Turns a place into sprite names, with all three getters going through the same search in Row. A
 * getter returns an empty name only when the table has no rows or the chosen row's own name is
 * empty.
 */
#include "meta_features/race/racer_sprites.h"

#include "engine/log.h"

// The result points into racerSprites, so it must not be kept across a change to that vector.
const RacerSprite* RacerSprites::Row(int place) const {
    for (const RacerSprite& row : racerSprites)
        if (row.placement == place) return &row;
    engine::Log::Error("[RacerSprites] Sprite not found for placement: " + std::to_string(place));
    return racerSprites.empty() ? nullptr : &racerSprites.front();
}

std::string RacerSprites::GetSpite(int place) const {
    const RacerSprite* row = Row(place);
    return row ? row->sprite : "";
}

std::string RacerSprites::GetEndTopBarSpite(int place) const {
    const RacerSprite* row = Row(place);
    return row ? row->raceEndSprite : "";
}

std::string RacerSprites::GetTrophySprite(int place) const {
    const RacerSprite* row = Row(place);
    return row ? row->raceTrophySprite : "";
}

RacerSprites RacerSprites::Default() {
    RacerSprites sprites;
    // Place 6 has no row here, so it would log an error and show the art of place 1.
    for (int place = 1; place <= 5; ++place) {
        const std::string n = std::to_string(place);
        sprites.racerSprites.push_back({place, "race_bubble_" + n, "race_end_bar_" + n, "race_trophy_" + n});
    }
    return sprites;
}
