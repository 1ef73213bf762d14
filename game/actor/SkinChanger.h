#pragma once
// Sits on the model holder (its first child is the current model) and dresses the skater in the
// costume chosen in the save, swapping the model whenever that choice changes.

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/actor/ISkinChange.h"

namespace Frostline::App::Game::Actor {

class SkinChanger : public Engine::Behaviour, public ISkinChange {
 public:
  Engine::Observable<Engine::GameObject*> OnChange() override { return _ChangeStream.AsObservable(); }
  // Called after each swap with the new model; nothing needs it yet.
  void SetRagdoller(Engine::GameObject* model);

  int CostumeNo() const { return shown_; }

 protected:
  void Start() override;

 private:
  void Watch();
  void Swap(int no, bool chinese);

  Engine::Subject<Engine::GameObject*> _ChangeStream;
  int shown_ = 0;
  bool chinese_ = false;
  // Keeps the loaded costume template alive while its model is worn.
  std::shared_ptr<Engine::Prefab> template_;
};

}  // namespace Frostline::App::Game::Actor
