#pragma once
// The autoplay bot: plays the game through the input path a player uses. Before every frame it
// looks at the stage and feeds the primary pointer: in play it drags the pose slider anywhere on
// the screen (the screen-drag path of the slider), outside play it taps the screens (ScreenPilot).
//   idle     never touches the slider: the skater keeps pose B
//   random   a new pose now and then, drawn from the bot's own generator seeded like the shared
//            one (--seed): a player's choices take nothing from the game's generator, so a replay
//            of the run, which has no bot, draws the same numbers
//   perfect  holds the pose the next gate, heart, diamond or fork asks for (CoursePlan)

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

#include "app/CoursePlan.h"
#include "app/Finger.h"
#include "app/ScreenPilot.h"
#include "engine/core/Ref.h"

namespace Engine {
class World;
}
namespace Frostline::App::Manager {
class GameController;
}
namespace Frostline::App::Game::Actor {
class Mover;
class Provider;
}  // namespace Frostline::App::Game::Actor
namespace Frostline::App::Presenter {
class SliderColor;
}

namespace Frostline {

enum class AutoplayMode { Idle, Random, Perfect };

class Autoplay {
 public:
  // Reference units (of a 640-wide screen) the finger moves at most per frame.
  static constexpr float MaxStepUnits = 48.0f;
  // Slider value per reference unit of vertical drag, as the slider reads it.
  static constexpr float DragRate = 0.007f;
  // Frames between two readings of the course.
  static constexpr int ReplanFrames = 120;

  Autoplay(AutoplayMode mode, Engine::World& world);

  static std::optional<AutoplayMode> Parse(std::string_view name);

  // Feeds this frame's input; call before each frame.
  void BeforeFrame();

  AutoplayMode mode() const { return mode_; }
  // Whether the last BeforeFrame found the stage in play (the bot steering, not tapping screens).
  bool inPlay() const { return inPlay_; }
  int fallbacks() const { return pilot_.fallbacks(); }
  const CoursePlan& plan() const { return plan_; }

  // Slider value that holds pose p (0 A, 1 B, 2 C): the centre of its part of the bar.
  static float SliderValueOf(int pose);
  // The pose a slider value gives.
  static int PoseOfSlider(float value);
  // The pose to hold for a want: the held one when it passes, else one that also passes the next
  // window, else the nearest on the bar.
  static int Choose(int held, CoursePlan::Want want);

 private:
  void Steer();
  int PerfectPose();
  int RandomPose();
  // Drags the finger so the slider moves from `current` towards `target`.
  void DriveSlider(float target, float current);

  AutoplayMode mode_;
  Engine::World& world_;
  Finger finger_;
  ScreenPilot pilot_;
  CoursePlan plan_;
  // Looked up again only once they are gone (the stage scene reloads for every run).
  Engine::Ref<App::Manager::GameController> game_;
  Engine::Ref<App::Game::Actor::Mover> mover_;
  Engine::Ref<App::Game::Actor::Provider> hub_;
  Engine::Ref<App::Presenter::SliderColor> slider_;  // read every frame in play
  uint64_t controllerId_ = 0;
  int sincePlan_ = 0;
  int randomPose_ = 1;
  bool inPlay_ = false;
  int64_t randomFrames_ = 0;
  std::mt19937 random_;
};

}  // namespace Frostline
