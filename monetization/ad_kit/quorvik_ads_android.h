#pragma once
// The ads plugin's native bridge: a controller made once by the plugin's static create
// call, asked to turn density-independent points into pixels. The plugin is an outside
// component; the built-in controller converts with the screen's density (160 dpi = 1).
#include <functional>
#include <memory>

class QuorvikAdsAndroid {
public:
    class Controller {
    public:
        virtual ~Controller() = default;
        virtual float convertDpToPixel(float dp) = 0;
    };
    // The plugin's create call; it may throw.
    using CreateController = std::function<std::unique_ptr<Controller>()>;

    // Makes the controller and keeps it; a failure is logged and leaves none.
    static void Init();
    // The controller's answer, or 0 without one.
    static float ConvertDpToPixel(float dp);
    static bool HasController();

    // Tests: another create call (null: the built-in one), and no controller again.
    static void UseCreateController(CreateController create);
    static void Reset();
};
