#include "engine/object.h"

namespace engine {
namespace {
int g_nextId = 1;
}
Object::Object() : life_(std::make_shared<char>(0)), id_(g_nextId++) {}
Object::~Object() = default;
}  // namespace engine
