#pragma once
// Draws rich-text blocks with SDL2_ttf into an RGBA image: fonts per pixel size, words
// wrapped at the block's width, each line aligned in the block, inline sprites as small
// round icons. Rendered runs are kept as white coverage images and tinted when drawn; ones
// not drawn for a while are dropped.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/paint_list.h"
#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/triangle_fill.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class TextRenderer {
public:
    // Fonts come from fontDir (regular and bold faces); without them texts are skipped
    // with one warning.
    explicit TextRenderer(std::string fontDir);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ready() const { return ready_; }
    // A text command, placed by mapping in the target's pixels; outline draws a dark rim
    // first (text over the busy scene).
    void Draw(const DrawCommand& text, const ScreenMapping& mapping, const RasterTarget& target, bool outline = false);
    // The same, kept in out to be played later; the runs it mixes live until EndFrame.
    void Draw(const DrawCommand& text, const ScreenMapping& mapping, PaintList& out, bool outline = false);
    // Call once a frame after drawing: drops runs not drawn for a while.
    void EndFrame();

private:
    struct Segment {
        std::string text;    // empty for an icon
        std::string sprite;
        glm::vec4 color;
        int px;
        bool bold, italic;
        int width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0;
        int height = 0;
    };
    struct Cached {
        SDL_Surface* surface = nullptr;  // white, coverage in alpha
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    using FontKey = std::tuple<int, bool, bool, int>;  // px, bold, italic, outline
    using TextKey = std::tuple<std::string, int, bool, bool, int>;
    // text, size, colour, pixels a point, widest line
    using LayoutKey = std::tuple<std::string, float, float, float, float, float, float, float>;
    struct LaidOut {
        std::vector<Line> lines;
        long lastUsed = 0;
    };

    TTF_Font* Font(int px, bool bold, bool italic, int outline = 0);
    int Measure(const Segment& p);
    std::vector<Line> Layout(const DrawCommand& text, float scale, float maxWidth);
    // The lines a text is drawn in, shrunk to fit when a word is wider than its box; kept
    // while the text is drawn.
    const std::vector<Line>& Lines(const DrawCommand& text, float scale, float maxWidth);
    Cached* Rendered(const Segment& p, int outline);
    void DrawIcon(PaintList& out, const Segment& p, float x, float y, int lineHeight);

    std::string fontDir_;
    bool ready_ = false;
    bool warned_ = false;
    std::map<FontKey, TTF_Font*> fonts_;
    std::map<TextKey, Cached> cache_;
    std::map<LayoutKey, LaidOut> layouts_;
    LayoutKey probe_;
    PaintList scratch_;  // a text drawn straight into a target
    long frame_ = 0;
};

}  // namespace engine::sdl
