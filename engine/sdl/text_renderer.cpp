/*
 * Lays rich text out as lines of styled segments, renders each segment once as a white image and
 * paints it tinted into a paint list. Draw places the block and gets its lines from Lines, which
 * runs Layout only for a text, size, colour, scale and width it does not hold yet; Rendered keeps
 * the images in the same way. Fonts stay open until destruction, while EndFrame drops layouts and
 * images that have gone unused. A paint list has to be played before EndFrame, because the images
 * it mixes may be freed there.
 */
#include "engine/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/log.h"
#include "engine/sdl/rich_text.h"
#include "engine/sprite.h"

namespace engine::sdl {

namespace {

constexpr long kKeepFrames = 120;
constexpr int kOutlinePx = 2;
// The strongest shrink for a word too wide for its box; beyond it the word spills over after all.
constexpr float kSmallestFit = 0.5f;
const glm::vec4 kIconColor{1.f, 0.78f, 0.18f, 1.f};

// Icons never match, not even each other, so each stays a segment of its own. Sizes are compared
// in whole pixels, after scaling.
bool SameStyle(const auto& a, const auto& b) {
    return a.sprite.empty() && b.sprite.empty() && a.color == b.color && a.px == b.px && a.bold == b.bold &&
           a.italic == b.italic;
}

SDL_Color ToSdl(glm::vec4 c) {
    // Clamped before the casts, since a float outside a byte's range has no defined conversion.
    // Fractions are cut: 0.5 becomes 127.
    c = glm::clamp(c, 0.f, 1.f) * 255.f;
    return {static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), static_cast<Uint8>(c.a)};
}

// The run mixed in at its pixel nearest to (atX, atY).
void Tint(PaintList& out, const SDL_Surface& run, float atX, float atY, SDL_Color color) {
    out.Tint(static_cast<const uint8_t*>(run.pixels), run.w, run.h, run.pitch, static_cast<int>(std::lround(atX)),
             static_cast<int>(std::lround(atY)), {color.r, color.g, color.b, color.a});
}

}  // namespace

TextRenderer::TextRenderer(std::string fontDir) : fontDir_(std::move(fontDir)) {
    namespace fs = std::filesystem;
    // With an error code exists does not throw; a folder that cannot be read counts as having no
    // fonts.
    std::error_code ec;
    bool files = fs::exists(fs::path(fontDir_) / "DejaVuSans.ttf", ec) && fs::exists(fs::path(fontDir_) / "DejaVuSans-Bold.ttf", ec);
    if (!files) {
        Log::Warning("window: no fonts in " + fontDir_ + ": texts are not drawn");
        return;
    }
    // Counted: every successful init is matched by the quit in the destructor.
    if (TTF_Init() != 0) {
        Log::Warning(std::string("window: cannot start the font library: ") + TTF_GetError());
        return;
    }
    // Set only after both checks: Draw does nothing without it, and the destructor quits the
    // library only if it was started here.
    ready_ = true;
}

TextRenderer::~TextRenderer() {
    for (auto& [key, c] : cache_) SDL_FreeSurface(c.surface);
    // Fonts have to be closed while the library is still running, so before TTF_Quit.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

// Opens a face on first use and keeps it. Style and outline are settings of the font handle
// itself, so each combination gets its own handle instead of switching a shared one back and
// forth.
TTF_Font* TextRenderer::Font(int px, bool bold, bool italic, int outline) {
    FontKey key{px, bold, italic, outline};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = fontDir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        if (!warned_) Log::Warning("window: cannot open " + path + ": " + TTF_GetError());
        warned_ = true;
    } else {
        TTF_SetFontStyle(f, italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(f, outline);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    // A failed open is kept as null too, so the file is not tried again for every text; callers
    // must check for null.
    fonts_[key] = f;
    return f;
}

// An icon is as wide as its pixel size. Text is measured without the outline, so a rim never
// changes the layout; without a font the width is 0.
int TextRenderer::Measure(const Segment& p) {
    if (!p.sprite.empty()) return p.px;
    TTF_Font* f = Font(p.px, p.bold, p.italic);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, p.text.c_str(), &w, &h);
    return w;
}

// Wraps greedily: each parsed line is cut into words, which fill a line until the next one would
// pass maxWidth. Heights come in a second pass, once the segments of every line are settled.
std::vector<TextRenderer::Line> TextRenderer::Layout(const DrawCommand& text, float scale, float maxWidth) {
    std::vector<Line> out;
    for (const RichTextLine& parsed : RichText::Parse(text.text, text.color, text.size)) {
        // Words keep their trailing space, so joining them back gives the line as written.
        std::vector<Segment> words;
        for (const RichTextRun& run : parsed.runs) {
            // Size 22 at scale 1.5 gives 33 pixels; tiny scales stop at 6, so a font is never
            // asked for at size 0.
            int px = std::max(static_cast<int>(std::lround(run.size * scale)), 6);
            if (!run.sprite.empty()) {
                words.push_back({"", run.sprite, run.color, px, run.bold, run.italic});
                continue;
            }
            size_t i = 0;
            while (i < run.text.size()) {
                size_t end = run.text.find(' ', i);
                // The word ends just after its space, so "a b" gives "a " and "b", and a second
                // space in a row becomes a word of its own.
                end = end == std::string::npos ? run.text.size() : end + 1;
                words.push_back({run.text.substr(i, end - i), "", run.color, px, run.bold, run.italic});
                i = end;
            }
        }
        Line line;
        auto finish = [&] {
            // Merge neighbours of one style into one run to draw.
            std::vector<Segment> merged;
            for (auto& p : line.segments) {
                if (!merged.empty() && SameStyle(merged.back(), p)) merged.back().text += p.text;
                else merged.push_back(p);
            }
            line.segments = std::move(merged);
            line.width = 0;
            // Measured again after merging: kerning and rounding can make the joined text differ
            // from the sum of its words.
            for (auto& p : line.segments) line.width += (p.width = Measure(p));
            out.push_back(std::move(line));
            // The line was moved from, so it is reset before the next words go in.
            line = {};
        };
        for (auto& w : words) {
            w.width = Measure(w);
            // With 80 pixels used and 100 allowed, a 30-pixel word starts a new line. The check
            // for an empty line lets a word wider than maxWidth stand alone instead of leaving an
            // empty line before it.
            if (!line.segments.empty() && static_cast<float>(line.width + w.width) > maxWidth) finish();
            line.width += w.width;
            line.segments.push_back(std::move(w));
        }
        // Closes the last line. A parsed line with no words also passes here, which keeps blank
        // lines in the block.
        finish();
    }
    for (auto& line : out) {
        line.height = 0;
        for (auto& p : line.segments) {
            TTF_Font* f = p.sprite.empty() ? Font(p.px, p.bold, p.italic) : nullptr;
            // Icons, and text whose font did not open, take 1.15 times their pixel size: 10 pixels
            // give a height of 11.
            line.height = std::max(line.height, f ? TTF_FontLineSkip(f) : static_cast<int>(p.px * 1.15f));
        }
        // A blank line has no segment to take a height from, so it uses the regular face at the
        // text's base size.
        if (line.segments.empty()) {
            TTF_Font* f = Font(std::max(static_cast<int>(std::lround(text.size * scale)), 6), false, false);
            line.height = f ? TTF_FontLineSkip(f) : 0;
        }
    }
    return out;
}

TextRenderer::Cached* TextRenderer::Rendered(const Segment& p, int outline) {
    // Colour is left out of the key: the image is white and tinted when drawn, so one image serves
    // every colour.
    TextKey key{p.text, p.px, p.bold, p.italic, outline};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Cached c;
        TTF_Font* f = Font(p.px, p.bold, p.italic, outline);
        if (f && !p.text.empty()) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                c.surface = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s
                                                                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                // Frees the source after a conversion, and also when the conversion failed and
                // left c.surface null.
                if (c.surface != s) SDL_FreeSurface(s);
                if (c.surface) {
                    c.w = c.surface->w;
                    c.h = c.surface->h;
                }
            }
        }
        // An empty or failed rendering is stored as well, so it is not repeated on every draw.
        it = cache_.emplace(key, c).first;
    }
    it->second.lastUsed = frame_;
    // Map entries do not move when others are added, so the pointer holds until EndFrame erases
    // the entry. A non-null result always has a surface.
    return it->second.surface ? &it->second : nullptr;
}

void TextRenderer::DrawIcon(PaintList& out, const Segment& p, float x, float y, int lineHeight) {
    const Sprite* s = Sprites::Find(p.sprite);
    glm::vec4 c = s && s->tint ? *s->tint : kIconColor;
    // The icon takes only its opacity from the text, so it fades along with it but keeps its own
    // colour.
    c.a *= p.color.a;
    float r = static_cast<float>(p.px) * 0.42f;
    glm::vec2 centre(x + static_cast<float>(p.px) * 0.5f, y + static_cast<float>(lineHeight) * 0.5f);
    constexpr int kSegments = 16;
    const glm::vec4 rim(glm::vec3(c) * 0.6f, c.a);
    // Two discs, each a fan of 16 triangles: a darker one of full radius, then the icon's colour
    // at 78% of it, which leaves a rim. At 20 pixels the radii are 8.4 and about 6.6.
    for (float radius : {r, r * 0.78f})
        for (int i = 0; i < kSegments; ++i) {
            float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
            float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
            const glm::vec4 col = radius == r ? rim : c;
            out.Blend({centre, col}, {centre + radius * glm::vec2(std::cos(a0), std::sin(a0)), col},
                          {centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), col});
        }
}

const std::vector<TextRenderer::Line>& TextRenderer::Lines(const DrawCommand& text, float scale, float maxWidth) {
    // Filled in place, so looking a text up copies no string.
    LayoutKey& key = probe_;
    std::get<0>(key).assign(text.text);
    std::get<1>(key) = text.size;
    // Colour belongs to the key because the laid-out segments carry it; a text that changes colour
    // is laid out anew.
    std::get<2>(key) = text.color.r;
    std::get<3>(key) = text.color.g;
    std::get<4>(key) = text.color.b;
    std::get<5>(key) = text.color.a;
    std::get<6>(key) = scale;
    std::get<7>(key) = maxWidth;
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        std::vector<Line> lines = Layout(text, scale, maxWidth);
        // A word wider than its box is shrunk to fit rather than spilling over its neighbours.
        if (text.wrap) {
            int widest = 0;
            for (auto& l : lines) widest = std::max(widest, l.width);
            if (static_cast<float>(widest) > maxWidth && widest > 0) {
                // A widest line of 150 in a box of 100 gives a scale of about 0.67; one of 300
                // would need 0.33 but stops at 0.5. The text is laid out again, as smaller words
                // may also break differently.
                float fit = std::max(maxWidth / static_cast<float>(widest), kSmallestFit);
                lines = Layout(text, scale * fit, maxWidth);
            }
        }
        it = layouts_.emplace(key, LaidOut{std::move(lines), 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.lines;
}

void TextRenderer::Draw(const DrawCommand& text, const ScreenMapping& mapping, const RasterTarget& target,
                        bool outline) {
    scratch_.Clear();
    Draw(text, mapping, scratch_, outline);
    scratch_.Play(target);
}

void TextRenderer::Draw(const DrawCommand& text, const ScreenMapping& mapping, PaintList& out, bool outline) {
    if (!ready_ || text.text.empty()) return;
    float scale = mapping.scale();
    // Screen y grows upwards here, so the block's top edge is y plus height.
    glm::vec2 topLeft = mapping.ScreenToWindow({text.rect.x, text.rect.y + text.rect.height});
    glm::vec2 size = text.rect.size() * scale;
    // 1e9 stands for no limit: used when wrapping is off, or when the box is too narrow to wrap
    // in.
    float maxWidth = text.wrap && size.x > 1.f ? size.x : 1e9f;
    const std::vector<Line>& lines = Lines(text, scale, maxWidth);
    int total = 0;
    for (auto& l : lines) total += l.height;

    int a = static_cast<int>(text.alignment);
    // Alignment 5, for example, gives column 2 and row 1: right, middle.
    int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
    float y = topLeft.y;
    // A text taller than its box makes this negative, so it sticks out equally above and below.
    if (row == 1) y += (size.y - static_cast<float>(total)) * 0.5f;
    if (row == 2) y += size.y - static_cast<float>(total);
    for (auto& line : lines) {
        float x = topLeft.x;
        if (column == 1) x += (size.x - static_cast<float>(line.width)) * 0.5f;
        if (column == 2) x += size.x - static_cast<float>(line.width);
        // The tallest ascent of the line sets a baseline shared by all its text segments.
        int ascent = 0;
        for (auto& p : line.segments)
            if (p.sprite.empty())
                if (TTF_Font* f = Font(p.px, p.bold, p.italic)) ascent = std::max(ascent, TTF_FontAscent(f));
        for (auto& p : line.segments) {
            if (!p.sprite.empty()) {
                DrawIcon(out, p, x, y, line.height);
                x += static_cast<float>(p.width);
                continue;
            }
            TTF_Font* f = Font(p.px, p.bold, p.italic);
            // With ascents of 20 and 12 on one line, the smaller text starts 8 pixels lower, so
            // both sit on the same baseline.
            float py = y + static_cast<float>(ascent - (f ? TTF_FontAscent(f) : 0));
            // The rim goes under the text, so it is drawn first. Its image is larger by the
            // outline on each side, hence the shift up and left, and it takes the text's alpha so
            // both fade together.
            if (outline)
                if (Cached* rim = Rendered(p, kOutlinePx))
                    Tint(out, *rim->surface, x - kOutlinePx, py - kOutlinePx, {20, 24, 36, ToSdl(p.color).a});
            if (Cached* c = Rendered(p, 0)) Tint(out, *c->surface, x, py, ToSdl(p.color));
            x += static_cast<float>(p.width);
        }
        y += static_cast<float>(line.height);
    }
}

void TextRenderer::EndFrame() {
    ++frame_;
    // Something last used in frame 0 is dropped when the counter reaches 121.
    std::erase_if(layouts_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            // The cache entry does not free its surface itself, so that has to happen before the
            // erase.
            SDL_FreeSurface(it->second.surface);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
