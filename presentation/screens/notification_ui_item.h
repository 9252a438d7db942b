#pragma once
// The content of one notification banner: a picture (a sprite id; empty for none) and a line
// of text.
#include <string>

struct NotificationUIItem {
    std::string Sprite;
    std::string Text;
};
