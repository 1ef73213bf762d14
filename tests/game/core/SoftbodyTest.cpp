// The jelly mesh: vertices follow the body they lie nearest to, in x and y, in the mesh's own scale;
// the jointed bodies are hung from the body above.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/core/motion/Softbody.h"
#include "support/WorldFixture.h"

namespace {

using namespace Engine;
using Frostline::Utility::Softbody;

class SoftbodyTest : public FrostlineTest::WorldFixture {
 protected:
  // Raw pointers into one built hierarchy. They hold only until the holder's object is destroyed,
  // since that takes the children with it.
  struct Jelly {
    Softbody* soft;
    Rigidbody* holder;
    GameObject* left;
    GameObject* right;
    MeshFilter* filter;
  };
  // A holder body with the jelly below it: a quad mesh (x -1..1, y 0..1) and a body at each side.
  Jelly Make(Vector3 scale, float meshScale) {
    // The holder stays inactive while everything below it is put together, so the soft body first
    // wakes when the mesh, both side bodies and its Scale are in place.
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    auto* hb = holder->AddComponent<Rigidbody>();
    hb->SetIsKinematic(true);
    GameObject* jelly = GameObject::Create("Jelly");
    jelly->transform()->SetParent(holder->transform(), false);
    auto* soft = jelly->AddComponent<Softbody>();
    soft->Scale = scale;
    GameObject* meshObject = GameObject::Create("Mesh");
    meshObject->transform()->SetParent(jelly->transform(), false);
    meshObject->transform()->SetLocalScale(Vector3(meshScale));
    auto mesh = std::make_shared<Mesh>();
    // Cancels the mesh object's own scale. With meshScale 2 the vertices are stored at -0.5 and
    // 0.5 but still stand at -1 and 1 beside the bodies, so both scales pair the same vertices
    // with the same body.
    const float k = 1.0f / meshScale;
    mesh->vertices = {{-k, 0, 0}, {k, 0, 0}, {-k, k, 0}, {k, k, 0}};
    mesh->indices = {0, 2, 1, 1, 2, 3};
    auto* filter = meshObject->AddComponent<MeshFilter>();
    filter->SetMesh(mesh);
    auto side = [&](const char* name, float x) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetParent(jelly->transform(), false);
      go->transform()->SetLocalPosition(Vector3(x, 0.5f, 0));
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetIsKinematic(true);  // moved by hand here
      go->AddComponent<ConfigurableJoint>();
      return go;
    };
    GameObject* left = side("Left", -1.0f);
    GameObject* right = side("Right", 1.0f);
    holder->SetActive(true);
    Step(1, 0.02);
    return {soft, hb, left, right, filter};
  }
};

TEST_F(SoftbodyTest, VerticesFollowTheirNearestBodyInXAndYOnly) {
  struct Case {
    float meshScale, expectedShift;  // a 0.3 m move of the body, seen in the mesh's own units
  };
  // The same move gives 0.3 / 1 = 0.3 in the first case and 0.3 / 2 = 0.15 in the second, because
  // vertices are stored in the mesh's units.
  for (Case c : {Case{1.0f, 0.3f}, Case{2.0f, 0.15f}}) {
    SCOPED_TRACE(c.meshScale);
    Jelly j = Make(Vector3(1.0f), c.meshScale);
    ASSERT_EQ(j.soft->bodyCount(), 2) << "the bodies below it, not the holder's";
    EXPECT_EQ(j.right->GetComponent<ConfigurableJoint>()->connectedBody.Get(), j.holder);
    // A copy, not a reference, so that the positions before the move are still there to compare
    // with after the step.
    const std::vector<Vector3> before = j.filter->mesh()->vertices;
    // From (1, 0.5, 0) this is 0.3 in x, 0.3 in y and 0.9 in z. The large z part would show
    // clearly if depth were followed too.
    j.right->transform()->SetLocalPosition(Vector3(1.3f, 0.5f + 0.3f, 0.9f));
    Step(1, 0.02);
    const std::vector<Vector3>& after = j.filter->mesh()->vertices;
    // Vertices 0 and 2 lie at the left body, which has not moved, so they must match exactly and
    // not just nearly.
    for (int v : {0, 2}) EXPECT_EQ(after[v], before[v]) << "left side, vertex " << v;
    for (int v : {1, 3}) {
      EXPECT_NEAR(after[v].x - before[v].x, c.expectedShift, 1e-4f) << v;
      EXPECT_NEAR(after[v].y - before[v].y, c.expectedShift, 1e-4f) << v;
      EXPECT_EQ(after[v].z, before[v].z) << "depth is left alone";
    }
    Object::DestroyImmediate(j.holder->gameObject());
  }
}

TEST_F(SoftbodyTest, ScaleSpreadsTheBodiesAndTheMeshStartsAtRest) {
  // Scale 2 in x takes the bodies from 1 and -1 out to 2 and -2. The vertices must stay at 1 and
  // -1 all the same: spreading the bodies does not count as movement.
  Jelly j = Make(Vector3(2.0f, 1.0f, 1.0f), 1.0f);
  EXPECT_NEAR(j.right->transform()->localPosition().x, 2.0f, 1e-5f);
  EXPECT_NEAR(j.left->transform()->localPosition().x, -2.0f, 1e-5f);
  const std::vector<Vector3> rest{{-1, 0, 0}, {1, 0, 0}, {-1, 1, 0}, {1, 1, 0}};
  // Read after the step inside Make, so changes made during setup are left out and only the next
  // two steps are judged.
  const uint64_t version = j.filter->mesh()->version();
  Step(2, 0.02);
  EXPECT_EQ(j.filter->mesh()->vertices, rest);
  EXPECT_EQ(j.filter->mesh()->version(), version) << "a jelly at rest is not uploaded again";
}

}  // namespace
