/*
 * Checks how an actor's hub publishes its state and finds its parts, how a costume change renews
 * its animator, and how typed animator parameters and the animation event relay treat names and
 * listeners that do not exist. Each test builds its own small object tree by hand. Where the hub
 * has parts to find, they are in place before it is added or woken, because the checks read its
 * references straight away without stepping a frame. For the same reason every notification tested
 * here has to arrive within the call that causes it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Rx.h"
#include "game/actor/AnimEvent.h"
#include "game/actor/DataActor.h"
#include "game/actor/DataEnemy.h"
#include "game/actor/ISkinChange.h"
#include "game/actor/Parameter.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attribute.h"
#include "game/foundation/Layer.h"
#include "support/WorldFixture.h"

using namespace Engine;
using namespace Frostline::App::Game::Actor;
using Frostline::App::Game::AnimEvent;
using Frostline::App::Game::Parameter;
using Frostline::App::Game::trigger;
namespace Collision = Frostline::App::Game::Collision;
namespace Layer = Frostline::App::Layer;

namespace {

// Swaps the model under its object on demand, the way the costume loader does.
class SkinSwap : public Behaviour, public ISkinChange {
 public:
  // Swap pushes through the same subject, so a subscriber gets the models announced after it
  // subscribed.
  Observable<GameObject*> OnChange() override { return changed_; }
  void Swap(GameObject* model) { changed_.OnNext(model); }

 private:
  Subject<GameObject*> changed_;
};

// The layer is given by name and turned into its number here, since the hub picks colliders by
// layer. Leaving it out gives Layer::Default, which none of the hub's collider slots tested below
// accepts.
GameObject* Child(GameObject* parent, const char* name, std::string_view layer = Layer::Default) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->SetLayer(Layer::Number(layer));
  return go;
}

// The defaults 0.5, 2 and false differ on purpose from the 0, 1 and true that the parameter test
// passes in, so a constructor that forgot to write its default would be noticed.
std::shared_ptr<AnimatorController> SkaterAnimatorController() {
  return AnimatorController::Parse(R"({"parameters": [
      {"name": "Speed", "type": "float", "default": 0.5},
      {"name": "Pose", "type": "int", "default": 2},
      {"name": "IsSpin", "type": "bool", "default": false},
      {"name": "Jump", "type": "trigger"}],
    "layers": [{"states": [{"name": "Idle"}]}]})",
                                   "actor.controller.json");
}

class ProviderTest : public FrostlineTest::WorldFixture {};

TEST_F(ProviderTest, ChannelsHandCurrentValuesToNewObserversAndEventsOnlyToPresentOnes) {
  GameObject* go = GameObject::Create("Actor");
  auto* hub = go->AddComponent<Provider>();

  std::vector<Status> statuses;
  std::vector<Action> actions;
  std::vector<Event> events;
  std::vector<int> vitality;
  // The status, action and vitality channels deliver their current value during Subscribe, so
  // Init, None and 1 are in the vectors before any setter has run.
  hub->OnStatusObservable().Subscribe([&](Status s) { statuses.push_back(s); }).AddTo(*hub);
  hub->OnActionObservable().Subscribe([&](Action a) { actions.push_back(a); }).AddTo(*hub);
  hub->OnVitalityObservable().Subscribe([&](int v) { vitality.push_back(v); }).AddTo(*hub);
  hub->SetEvent(Event::Heart);  // nobody listens yet
  hub->OnEventObservable().Subscribe([&](Event e) { events.push_back(e); }).AddTo(*hub);
  EXPECT_EQ(statuses, std::vector<Status>{Status::Init});
  EXPECT_EQ(actions, std::vector<Action>{Action::None});
  EXPECT_TRUE(events.empty()) << "a late observer of the event stream gets nothing of the past";

  hub->SetAction(Action::Move);
  hub->SetAction(Action::Move);
  hub->SetEvent(Event::PoseSuccess);
  hub->SetEvent(Event::PoseSuccess);
  // Init is already the current status, so this set is silent and statuses keeps the single entry
  // it got on subscribing.
  hub->SetStatus(Status::Init);
  // Vitality starts at 1, so taking one away publishes 0 and the observer has seen 1, then 0.
  hub->AddVitality(-1);
  EXPECT_EQ(actions, (std::vector<Action>{Action::None, Action::Move})) << "a repeated action is silent";
  EXPECT_EQ(events, (std::vector<Event>{Event::PoseSuccess, Event::PoseSuccess})) << "events repeat";
  EXPECT_EQ(statuses.size(), 1u);
  EXPECT_EQ(vitality, (std::vector<int>{1, 0}));
  EXPECT_EQ(hub->Action(), Action::Move);
}

TEST_F(ProviderTest, HubFindsItsPartsByLayerAndTheRecordByType) {
  GameObject* root = GameObject::Create("Skater");
  root->SetActive(false);  // as while a template is instantiated: children wake after the hub
  auto* body = root->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  // This one attribute is what makes the hub's Attr read 2 below; the bare hub at the end has no
  // Attribute and reads 0.
  root->AddComponent<Collision::Attribute>()->_Attrs = {Collision::Attr::Player};
  GameObject* colliders = Child(root, "Colliders");
  // Stands first in the hierarchy but on the default layer, so a search that ignored layers would
  // wrongly return it.
  Child(colliders, "Plain")->AddComponent<BoxCollider>();
  auto* ground = Child(colliders, "Feet", Layer::Ground)->AddComponent<BoxCollider>();
  GameObject* bodyGo = Child(colliders, "Body", Layer::Body);
  // Switched off while Body2 stays on: a search that skipped inactive objects would return second
  // instead of this collider.
  bodyGo->SetActive(false);
  auto* bodyCollider = bodyGo->AddComponent<CapsuleCollider>();
  auto* second = Child(colliders, "Body2", Layer::Body)->AddComponent<BoxCollider>();
  GameObject* model = Child(root, "Model");
  auto* anim = model->AddComponent<Animator>();
  auto* hub = root->AddComponent<Provider>();
  // Waking the finished tree is what lets the hub collect its parts; the checks follow without a
  // frame in between.
  root->SetActive(true);

  EXPECT_EQ(hub->Rigid.Get(), body);
  EXPECT_TRUE(hub->Is3D);
  EXPECT_EQ(hub->ColliderGround.Get(), ground);
  EXPECT_EQ(hub->ColliderBody.Get(), bodyCollider) << "inactive colliders count, in hierarchy order";
  EXPECT_NE(hub->ColliderBody.Get(), second);
  EXPECT_FALSE(hub->ColliderAttack) << "no collider on layer Attack";
  EXPECT_EQ(hub->Anim.Get(), anim);
  EXPECT_EQ(hub->Attr, 2);

  // The record is held by a base pointer and GetData tests its real type, so asking for DataEnemy
  // while a DataActor is stored gives null, not a miscast pointer.
  hub->Data = std::make_shared<DataActor>();
  EXPECT_NE(hub->GetData<DataActor>(), nullptr);
  EXPECT_EQ(hub->GetData<DataEnemy>(), nullptr);
  EXPECT_EQ(hub->GetData<DataActor>()->Pose, 1) << "the skater starts in pose B";

  // With no parts at all the hub still wakes: no Rigidbody leaves Is3D false, and the animator
  // reference stays empty.
  GameObject* bare = GameObject::Create("Bare");
  auto* plainHub = bare->AddComponent<Provider>();
  EXPECT_FALSE(plainHub->Is3D);
  EXPECT_EQ(plainHub->Attr, 0);
  EXPECT_FALSE(plainHub->Anim);
}

TEST_F(ProviderTest, CostumeChangeRefreshesTheAnimator) {
  GameObject* root = GameObject::Create("Skater");
  auto* skin = root->AddComponent<SkinSwap>();
  GameObject* oldModel = Child(root, "Old");
  oldModel->AddComponent<Animator>();
  // Added after the old model, so the hub already holds the old animator; otherwise the change
  // below would prove nothing.
  auto* hub = root->AddComponent<Provider>();
  ASSERT_EQ(hub->Anim.Get(), oldModel->GetComponent<Animator>());

  // The old model is still there until the end of the frame when the new one is announced.
  Object::Destroy(oldModel);
  // The animator sits one level below the announced model, so looking on the model alone would
  // miss it, while searching from the root could still meet the old one.
  GameObject* newModel = Child(root, "New");
  auto* newAnim = Child(newModel, "Rig")->AddComponent<Animator>();
  skin->Swap(newModel);
  EXPECT_EQ(hub->Anim.Get(), newAnim);
}

TEST_F(ProviderTest, ParameterWritesOnlyDeclaredNamesAndFiresTriggersOnlyWhenSet) {
  GameObject* go = GameObject::Create("Model");
  auto* anim = go->AddComponent<Animator>();
  anim->SetRuntimeAnimatorController(SkaterAnimatorController());

  Parameter<float> speed(anim, "Speed", 0.0f);
  EXPECT_TRUE(speed._IsValid);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.0f) << "the default is written at construction";
  speed.Set(0.75f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.75f);
  EXPECT_FLOAT_EQ(speed.Value, 0.75f);

  // Replaces the controller's own 2 and false at construction, which shows that the int and bool
  // forms write their defaults just as the float form does.
  Parameter<int> pose(anim, "Pose", 1);
  Parameter<bool> spin(anim, "IsSpin", true);
  EXPECT_EQ(anim->GetInteger("Pose"), 1);
  EXPECT_TRUE(anim->GetBool("IsSpin"));

  // The trigger form takes a default only to share the constructor's shape. Firing it there would
  // start a jump as soon as the parameter was made.
  Parameter<trigger> jump(anim, "Jump", trigger{});
  EXPECT_FALSE(anim->GetBool("Jump")) << "a trigger is not fired at construction";
  jump.Set();
  EXPECT_TRUE(anim->GetBool("Jump"));
  jump.Reset();
  EXPECT_FALSE(anim->GetBool("Jump"));

  // An undeclared name makes the parameter inert: the default 3 is not stored and Set(2) is
  // ignored, so Value stays 0.
  Parameter<float> unknown(anim, "Missing", 3.0f);
  EXPECT_FALSE(unknown._IsValid);
  unknown.Set(2.0f);
  unknown.Reset();
  EXPECT_FLOAT_EQ(unknown.Value, 0.0f);
  // Without an animator the parameter is invalid too, and Set must return before it touches the
  // null pointer.
  Parameter<float> none(nullptr, "Speed", 1.0f);
  EXPECT_FALSE(none._IsValid);
  none.Set(1.0f);
}

TEST_F(ProviderTest, AnimEventDropsEventsUntilItsStreamIsRequested) {
  GameObject* go = GameObject::Create("Model");
  auto* relay = go->AddComponent<AnimEvent>();
  // Sent before OnEvent has been called, so it is dropped; got must not begin with Attack.
  relay->SendEvent(AnimEvent::EventType::Attack);
  std::vector<AnimEvent::EventType> got;
  relay->OnEvent().Subscribe([&](AnimEvent::EventType t) { got.push_back(t); }).AddTo(*relay);
  relay->SendEvent(AnimEvent::EventType::AttackEnd);
  // The clip's route into the relay: the function name must be SendEvent, and the text argument is
  // matched to the event type of that name. The call after it names another function and adds
  // nothing.
  relay->OnAnimationEvent("SendEvent", "Attack");
  relay->OnAnimationEvent("Other", "Attack");
  EXPECT_EQ(got, (std::vector<AnimEvent::EventType>{AnimEvent::EventType::AttackEnd,
                                                    AnimEvent::EventType::Attack}));
}

}  // namespace
