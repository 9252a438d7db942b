#pragma once
// What the loader shows while the SDK starts and the game scene waits its turn: the
// publisher's branding, painted by the studio logo helper (background colour, the
// publisher's logo, the studio's logo when the app ships one), and a loading line.
namespace engine {
class World;
}
class DrovmarkStudioLogoHelper;
class DrovmarkConsentPopUp;

namespace LoaderScreen {

inline constexpr const char* PublisherName = "QUORVIK";
inline constexpr const char* LoadingText = "Loading...";
inline constexpr const char* ConsentTitle = "Before you play";
inline constexpr const char* ConsentText = "We use your data to show ads\nand to improve the game.\nPlease accept our privacy\npolicy and terms of use.";
inline constexpr const char* ConsentAcceptLabel = "ACCEPT";

// The loader's main camera and canvases, and the helper that brands them (enabled).
DrovmarkStudioLogoHelper* Build(engine::World& world);

// The consent or terms pop-up over the loader, hidden until the open result asks: a dim
// over the branding, a panel with its text and the "AcceptButton" the player answers with.
DrovmarkConsentPopUp* BuildConsentPopUp(engine::World& world);

}  // namespace LoaderScreen
