#pragma once
// Handlers of events sent down an object tree (`SceneObjectExtension::SendEvent`).

#include <any>

namespace Frostline::Ext {

class IReceiveEvent {
 public:
  virtual ~IReceiveEvent() = default;
  virtual void OnReceive() = 0;
};

// Spelled as the asset scripts know it.
class IRecieveEventObject {
 public:
  virtual ~IRecieveEventObject() = default;
  virtual void OnReceive(const std::any& value) = 0;
};

}  // namespace Frostline::Ext
