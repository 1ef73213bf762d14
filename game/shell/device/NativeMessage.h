#pragma once
// Answers the device bridge sends back to the game: a method name and a text for an object found
// by its name, received by the components of that object that implement this interface.

#include <string>

namespace Engine {
class GameObject;
}

namespace Frostline::Device {

class INativeMessageReceiver {
 public:
  virtual ~INativeMessageReceiver() = default;
  virtual void OnNativeMessage(const std::string& method, const std::string& argument) = 0;
};

class NativeMessage {
 public:
  // Delivers to every receiver on `target`; false (and a log line) when none takes it.
  static bool Send(Engine::GameObject* target, const std::string& method, const std::string& argument);
  // The same for the object of that name.
  static bool Send(const std::string& objectName, const std::string& method, const std::string& argument);
};

}  // namespace Frostline::Device
