/*
 * Turns the state of the stage into one pointer action per frame. BeforeFrame first lets a pending
 * tap finish, then finds the controller, and either steers the slider in play or hands the frame
 * to the screen pilot. Steering goes from a pose, drawn at random or read from the course plan, to
 * a slider value and then to a finger drag. The pilot and the drag share one finger, so each path
 * lifts or finishes the other's touch before it starts its own.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Mover.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/level/SliderColor.h"

namespace Frostline {

using App::GameStatus;
using App::Manager::GameController;
namespace Actor = App::Game::Actor;

Autoplay::Autoplay(AutoplayMode mode, Engine::World& world)
    : mode_(mode), world_(world), finger_(world.input()), pilot_(finger_), random_(Engine::Random::seed()) {}

std::optional<AutoplayMode> Autoplay::Parse(std::string_view name) {
  if (name == "idle") return AutoplayMode::Idle;
  if (name == "random") return AutoplayMode::Random;
  if (name == "perfect") return AutoplayMode::Perfect;
  return std::nullopt;
}

float Autoplay::SliderValueOf(int pose) { return std::clamp(static_cast<float>(pose) * 0.5f, 0.0f, 1.0f); }

// The limits lie halfway between the values SliderValueOf gives (0, 0.5, 1), so each pose maps
// back to itself; a value exactly on a limit goes to the lower pose.
int Autoplay::PoseOfSlider(float value) { return value <= 0.25f ? 0 : (value <= 0.75f ? 1 : 2); }

int Autoplay::Choose(int held, CoursePlan::Want want) {
  // An empty want means nothing ahead asks for a pose, so the slider stays where it is.
  if (!want.now || (want.now & (1u << held))) return held;
  int best = -1;
  for (int p = 0; p < 3; ++p) {
    if (!(want.now & (1u << p))) continue;
    const bool alsoNext = want.next & (1u << p);
    const bool bestAlsoNext = best >= 0 && (want.next & (1u << best));
    // Passing the next window outranks distance. With A held, now = B or C and next = C, B is
    // taken first and then replaced by C; with no next window B stays, being nearer. On equal
    // distance the lower pose stays, since the comparison is strict.
    if (best < 0 || (alsoNext && !bestAlsoNext) ||
        (alsoNext == bestAlsoNext && std::abs(p - held) < std::abs(best - held))) {
      best = p;
    }
  }
  return best;
}

void Autoplay::BeforeFrame() {
  // Cleared before any early return, so inPlay() is true only for a frame that reached the play
  // branch.
  inPlay_ = false;
  if (finger_.Step()) return;  // the second frame of a tap
  if (!game_.Get()) game_.Reset(world_.FindObjectOfType<GameController>(true));
  GameController* game = game_.Get();
  if (!game) {
    finger_.Release();
    return;
  }
  if (game->GetInstanceID() != controllerId_) {
    // A new run: the stage scene was loaded again.
    controllerId_ = game->GetInstanceID();
    pilot_.Reset();
    // An empty plan reports built() as false, which makes PerfectPose read the new course, and a
    // zero randomFrames_ makes RandomPose draw at once.
    plan_ = CoursePlan();
    sincePlan_ = 0;
    randomFrames_ = 0;
    finger_.Release();
    return;
  }
  if (game->IsStatus(GameStatus::Play)) {
    inPlay_ = true;
    if (mode_ != AutoplayMode::Idle) Steer();
    return;
  }
  // The steering drag may still be down when play ends. It is lifted in a frame of its own, before
  // the pilot may tap.
  if (finger_.held()) {
    finger_.Release();
    return;
  }
  pilot_.Step(world_, *game);
}

void Autoplay::Steer() {
  const float current = game_->Slider();
  const int pose = mode_ == AutoplayMode::Perfect ? PerfectPose() : RandomPose();
  DriveSlider(SliderValueOf(pose), current);
}

int Autoplay::RandomPose() {
  if (--randomFrames_ <= 0) {
    // The shared generator's mapping of a draw to a range.
    auto range = [this](int lo, int hi) {
      // Scales a 32-bit draw to the span and keeps the high half: a draw of 2^31 with span 3 gives
      // 1. The product needs 64 bits, and hi itself is never reached.
      return lo + static_cast<int>((static_cast<uint64_t>(random_()) * static_cast<uint64_t>(hi - lo)) >> 32);
    };
    randomPose_ = range(0, 3);
    // Holds the pose for 20 to 119 frames, counting this one.
    randomFrames_ = range(20, 120);
  }
  return randomPose_;
}

int Autoplay::PerfectPose() {
  // Read from the slider itself, not from the last target, so the choice starts from where the
  // drag has really got to.
  const int held = PoseOfSlider(game_->Slider());
  if (!mover_.Get() || !hub_.Get()) {
    Engine::GameObject* player = Engine::GameObject::FindWithTag("Player");
    mover_.Reset(player ? player->GetComponent<Actor::Mover>() : nullptr);
    hub_.Reset(player ? player->GetComponent<Actor::Provider>() : nullptr);
  }
  Actor::Mover* mover = mover_.Get();
  Actor::Provider* hub = hub_.Get();
  if (!mover || !hub || !mover->course()) return held;
  // Read again now and then: objects under inactive parents place their items when they first run.
  if (!plan_.built() || ++sincePlan_ >= ReplanFrames) {
    plan_.Build(world_, *mover, hub->DataParam().JumpComboDistance);
    sincePlan_ = 0;
  }
  const auto& road = mover->road();
  int route = -1;
  if (road.IsOnBranch && road.NextBranch()) {
    const auto& branches = mover->course()->Branches();
    for (size_t i = 0; i < branches.size(); ++i) {
      // The plan names a route by its index in this same branch list, so the branch is matched by
      // address; -1 stands for the main course.
      if (&branches[i] == road.NextBranch()) route = static_cast<int>(i);
    }
  }
  const auto data = hub->GetData<Actor::DataActor>();
  const bool spinning = data && data->IsSpin;
  return Choose(held, plan_.WantAt(road.Dist(), route, spinning));
}

void Autoplay::DriveSlider(float target, float current) {
  const Engine::Vector2 home = ScreenPilot::OpenSpot();
  if (!finger_.held()) {
    finger_.Press(home);  // the press alone moves nothing
    return;
  }
  const float delta = target - current;
  // Close enough: the nearest pose limit is 0.25 away from a target, so the finger can rest here.
  if (std::abs(delta) < 0.01f) return;
  // Down the screen raises the value; the slider measures on a 640-wide reference screen.
  // The slider's own measure of a screen pixel (its canvas may be letterboxed in a wide window).
  const App::Presenter::SliderColor* slider = slider_.Get();
  if (!slider || !slider->gameObject()->activeInHierarchy()) {
    slider_.Reset(Engine::FindObjectOfType<App::Presenter::SliderColor>());
    slider = slider_.Get();
  }
  const float unitsPerPixel = slider && slider->rate() > 0.0f
                                  ? slider->rate()
                                  : 640.0f / static_cast<float>(std::max(1, Engine::Screen::width()));
  // From B to C, delta 0.5 asks for about 71 units and is cut to 48, worth 0.336 of the value;
  // later frames drag the rest.
  const float units = std::clamp(delta / DragRate, -MaxStepUnits, MaxStepUnits);
  Engine::Vector2 to = finger_.position();
  to.y -= units / unitsPerPixel;
  const float h = static_cast<float>(Engine::Screen::height());
  if (to.y < h * 0.15f || to.y > h * 0.85f) {
    finger_.Release();  // lift and come back to the middle next frame
    return;
  }
  finger_.MoveTo(to);
}

}  // namespace Frostline
