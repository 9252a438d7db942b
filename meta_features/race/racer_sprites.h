#pragma once
// The looks of each place: the bubble background, the result screen's top-bar background
// and its trophy. A place without a row logs and takes the first row's.
#include <string>
#include <vector>

struct RacerSprite {
    int placement = 0;
    std::string sprite;
    std::string raceEndSprite;
    std::string raceTrophySprite;
};

class RacerSprites {
public:
    std::vector<RacerSprite> racerSprites;

    std::string GetSpite(int place) const;
    std::string GetEndTopBarSpite(int place) const;
    std::string GetTrophySprite(int place) const;

    // Places 1 to 5 with the game's race art.
    static RacerSprites Default();

private:
    const RacerSprite* Row(int place) const;
};
