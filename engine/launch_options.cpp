/*
 * Keeps the process-wide options in a function-local static, built with defaults on first use and
 * replaced whole by Set.
 */
#include "engine/launch_options.h"

namespace engine {
namespace {
LaunchOptions& Stored() {
    static LaunchOptions o;
    return o;
}
}  // namespace

const LaunchOptions& LaunchOptions::Current() { return Stored(); }
void LaunchOptions::Set(LaunchOptions options) { Stored() = std::move(options); }
void LaunchOptions::Reset() { Stored() = LaunchOptions{}; }

}  // namespace engine
