/*
 * Turns the game-wide enumerations into their member names, through one switch per type, and lists
 * the same members again for the engine's enum registry. The views returned point at string
 * literals, so callers may keep them without copying.
 */
#include "game/foundation/Enums.h"

namespace Frostline::App {

std::string_view ToString(Pose pose) {
  switch (pose) {
    case Pose::None: return "None";
    case Pose::A: return "A";
    case Pose::B: return "B";
    case Pose::C: return "C";
    case Pose::Max: return "Max";
  }
  // Reached only by a number that matches no member, such as a Pose cast from 7. The switch has no
  // default, so compilers can warn when a new member lacks a case.
  return "";
}

std::string_view ToString(GameStatus status) {
  switch (status) {
    case GameStatus::Init: return "Init";
    case GameStatus::Top: return "Top";
    case GameStatus::Play: return "Play";
    case GameStatus::BonusStart: return "BonusStart";
    case GameStatus::BonusWait: return "BonusWait";
    case GameStatus::GameOver: return "GameOver";
    case GameStatus::Complete: return "Complete";
    case GameStatus::NewCostume: return "NewCostume";
    case GameStatus::Reset: return "Reset";
  }
  return "";
}

std::string_view ToString(GameMode mode) {
  switch (mode) {
    case GameMode::Undefined: return "Undefined";
    case GameMode::Default: return "Default";
    case GameMode::Bonus: return "Bonus";
  }
  return "";
}

std::string_view ToString(GameEvent event) {
  switch (event) {
    case GameEvent::None: return "None";
    case GameEvent::HeartDamage: return "HeartDamage";
  }
  return "";
}

}  // namespace Frostline::App

#include "engine/assets/EnumRegistry.h"

// Members are written out by hand, so a new one belongs in the enum, its switch and this list
// alike.
FL_ENUM(Frostline::App::Pose, None, A, B, C, Max)
FL_ENUM(Frostline::App::GameStatus, Init, Top, Play, BonusStart, BonusWait, GameOver, Complete, NewCostume, Reset)
FL_ENUM(Frostline::App::GameMode, Undefined, Default, Bonus)
FL_ENUM(Frostline::App::GameEvent, None, HeartDamage)
