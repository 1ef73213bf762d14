/*
 * Numbers objects from an atomic counter starting at 1, marks their lifeline dead on destruction,
 * and passes destroy requests to the current world; without one they do nothing.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/World.h"

namespace Engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), lifeline_(std::make_shared<Lifeline>()) {}

Object::~Object() { lifeline_->alive = false; }

void Object::Destroy(Object* obj) {
  if (!obj) return;
  if (World* w = World::Current()) w->Destroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (World* w = World::Current()) w->DestroyImmediate(obj);
}

}  // namespace Engine
