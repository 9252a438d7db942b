#include "engine/object.h"

namespace engine {
namespace {
int g_nextId = 1;
}
Object::Object() : id_(g_nextId++), life_(std::make_shared<char>(0)) {}
Object::~Object() = default;
}  // namespace engine
