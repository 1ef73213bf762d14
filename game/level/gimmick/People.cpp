/*
 * Sets a spectator's height from one of two curves read at a running timer. Start draws one random
 * delay, which both shifts the idle phase and holds back the cheer after a rewarded pose. The
 * delayed event switches to the cheer curve, and Update returns to idle once that curve has run
 * out. The timer advances whenever the game is playable, but the scale is written only for a
 * spectator in view.
 */
#include "game/level/gimmick/People.h"

#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/rx/Rx.h"
#include "game/actor/Event.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

namespace {

// Equal to the time of the last key in CurveSuccess; change the two together.
constexpr float kCheerSec = 1.5f;

// The main camera's view and projection in one matrix, made once a frame for every spectator.
struct ViewOfFrame {
  const Engine::World* world = nullptr;
  int64_t frame = -1;
  uint64_t hierarchy = 0;
  const Engine::Camera* camera = nullptr;
  Engine::Matrix4x4 view{1.0f};
  Engine::Matrix4x4 viewProjection{1.0f};
};

// The matrices are rebuilt when the world, the frame or the hierarchy version differs from the
// stored one. Without a main camera they keep old values, so a caller must check `camera` before
// using them.
const ViewOfFrame& CurrentView(const Engine::World& world) {
  static ViewOfFrame v;
  const int64_t frame = Engine::Time::frameCount();
  if (v.world != &world || v.frame != frame || v.hierarchy != world.hierarchyVersion()) {
    v.world = &world;
    v.frame = frame;
    v.hierarchy = world.hierarchyVersion();
    v.camera = Engine::Camera::main();
    if (v.camera) {
      v.view = v.camera->worldToCameraMatrix();
      v.viewProjection = v.camera->projectionMatrix() * v.view;
    }
  }
  return v;
}

}  // namespace

// Starts and ends at 0.8, so wrapping the timer at one second causes no jump in height.
const Engine::AnimationCurve& People::CurveIdle() {
  static const Engine::AnimationCurve curve{{0.0f, 0.8f}, {0.5f, 0.9f}, {1.0f, 0.8f}};
  return curve;
}

const Engine::AnimationCurve& People::CurveSuccess() {
  static const Engine::AnimationCurve curve{{0.0f, 0.8f}, {0.25f, 1.0f}, {0.5f, 0.8f}, {0.75f, 1.0f},
                                            {1.0f, 0.8f}, {1.25f, 1.0f}, {1.5f, 0.8f}};
  return curve;
}

void People::Start() {
  // The curves are built on their first call, which is made here instead of in the middle of an
  // Update.
  CurveIdle();
  CurveSuccess();
  cheer_ = false;
  visible_ = false;
  delay_ = _Delay.Random();
  timer_ = delay_;
  Engine::GameObject* player = Def::Player();
  Actor::Provider* hub = player ? player->GetComponent<Actor::Provider>() : nullptr;
  if (!hub) return;
  hub->OnEventObservable()
      .Where([](Actor::Event e) { return e == Actor::Event::PoseSuccessRewarded; })
      .Delay(delay_)
      .Subscribe([this] {
        // An event that arrives during a cheer starts it again from the beginning.
        cheer_ = true;
        timer_ = 0.0f;
      })
      .AddTo(*this);
}

bool People::InView() const {
  const Engine::World* world = Engine::World::Current();
  // The bob shows only in a drawn picture; with nothing drawing (headless) the spectator skips the
  // view test and the scale. What it does in play (the cheer and its timing) runs either way.
  if (!world || !Engine::RenderSystem::Draws(world)) return false;
  const ViewOfFrame& view = CurrentView(*world);
  const Engine::Camera* cam = view.camera;
  if (!cam) return false;
  // As Camera::WorldToViewportPoint, with the frame's matrices.
  const Engine::Vector4 p(transform()->position(), 1.0f);
  // View space looks down negative z, so the sign is flipped to get the distance in front of the
  // camera.
  const float depth = -(view.view * p).z;
  if (!(depth > cam->nearClipPlane && depth < cam->farClipPlane)) return false;
  const Engine::Vector4 clip = view.viewProjection * p;
  const float w = std::abs(clip.w) < Engine::kEpsilon ? Engine::kEpsilon : clip.w;
  // Maps -1..1 to 0..1 across the screen: a ratio of 0.5 becomes 0.75, and 1.3 becomes 1.15, which
  // is off the screen but within the margin below.
  const float x = clip.x / w * 0.5f + 0.5f, y = clip.y / w * 0.5f + 0.5f;
  // A little margin: the spectator's body reaches past its foot point.
  return x > -0.2f && x < 1.2f && y > -0.2f && y < 1.4f;
}

void People::Update() {
  Manager::GameController* game = Instance::game();
  if (!game || !game->IsPlayable()) return;
  visible_ = InView();
  timer_ += Engine::Time::deltaTime();
  // A negative value means there is no height to set this frame; both curves stay between 0.8 and
  // 1.0.
  float scale = -1.0f;
  if (!cheer_) {
    while (timer_ >= 1.0f) timer_ -= 1.0f;
    if (visible_) scale = CurveIdle().Evaluate(timer_);
  } else {
    if (visible_) scale = CurveSuccess().Evaluate(timer_);
    if (timer_ >= kCheerSec) {
      // The excess carries over into the idle phase: a timer at 1.52 goes on from 0.02.
      timer_ -= kCheerSec;
      cheer_ = false;
    }
  }
  if (scale > 0.0f) {
    Engine::Vector3 s = transform()->localScale();
    s.y = scale;
    transform()->SetLocalScale(s);
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::People)
