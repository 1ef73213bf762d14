#pragma once
// A flat mesh made to wobble like jelly by jointed bodies below it: each vertex follows, in its x
// and y, the displacement of the body it lies nearest to.

#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class Mesh;
class MeshFilter;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Frostline::Utility {

class Softbody : public Engine::Behaviour {
 public:
  Engine::Vector3 Scale{1.0f};  // scales the jointed bodies' places at set-up
  FL_FIELDS(Scale)

  int bodyCount() const { return static_cast<int>(bodies_.size()); }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  struct Body {
    Engine::Ref<Engine::Transform> transform;
    Engine::Vector3 base{0.0f};
  };
  Engine::Ref<Engine::MeshFilter> filter_;
  std::vector<Engine::Vector3> rest_;
  std::vector<int> owner_;  // per vertex, its body's index
  std::vector<Body> bodies_;
  std::vector<Engine::Vector3> moved_;  // per body, this step's displacement in mesh space
  Engine::Matrix4x4 undo_{1.0f};
};

}  // namespace Frostline::Utility
