/*
 * Holds one screen size for the whole process; SetSize checks width and height separately and
 * ignores a non-positive one.
 */
#include "engine/screen.h"

namespace engine {
namespace {
int g_w = Screen::kReferenceWidth;
int g_h = Screen::kReferenceHeight;
}  // namespace
int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
float Screen::dpi() { return 401.f; }
void Screen::SetSize(int w, int h) {
    if (w > 0) g_w = w;
    if (h > 0) g_h = h;
}
}  // namespace engine
