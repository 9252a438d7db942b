#pragma once
// What the loader shows while the SDK starts and the game scene waits its turn: the
// publisher's branding, painted by the studio logo helper (background colour, the
// publisher's logo, the studio's logo when the app ships one), and a loading line.
namespace engine {
class World;
}
class DrovmarkStudioLogoHelper;

namespace LoaderScreen {

inline constexpr const char* PublisherName = "QUORVIK";
inline constexpr const char* LoadingText = "Loading...";

// The loader's main camera and canvases, and the helper that brands them (enabled).
DrovmarkStudioLogoHelper* Build(engine::World& world);

}  // namespace LoaderScreen
