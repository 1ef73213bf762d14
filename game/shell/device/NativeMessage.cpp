/*
 * Delivers a method name and a text to the components of one object that implement
 * INativeMessageReceiver. The form that takes a name only looks the object up and passes it on, so
 * both share the null check, the logging and the result.
 */
#include "game/shell/device/NativeMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Frostline::Device {

bool NativeMessage::Send(Engine::GameObject* target, const std::string& method, const std::string& argument) {
  if (!target) {
    Engine::Log::Warning("native message " + method + ": no receiver object");
    return false;
  }
  const auto receivers = target->GetComponents<INativeMessageReceiver>();
  // Each receiver gets the call whatever the method is, so true means delivered, not acted upon.
  for (auto* r : receivers) r->OnNativeMessage(method, argument);
  if (receivers.empty()) Engine::Log::Warning("native message " + method + ": " + target->name() + " takes none");
  return !receivers.empty();
}

bool NativeMessage::Send(const std::string& objectName, const std::string& method, const std::string& argument) {
  return Send(Engine::GameObject::Find(objectName), method, argument);
}

}  // namespace Frostline::Device
