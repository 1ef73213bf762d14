/*
 * Start writes the numbers and picks the animator branch; Update then polls the animator until its
 * end state has played through, and calls End. For the last level of a group End first moves the
 * map onto a persistent canvas, then fires the event. The subscription in showed_ later destroys
 * that canvas, and the map with it as its child.
 */
#include "game/level/presenter/ProgressMap.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/SceneManager.h"
#include "game/foundation/Instance.h"

FL_TYPE(Frostline::App::Presenter::ProgressMap)

namespace Frostline::App::Presenter {

// Steps back to the first level of the group: for level 5, (5 - 1) % 3 is 1, so texts 0 to 2 show
// 4, 5 and 6.
int ProgressMap::NumberAt(int displayNo, int i) { return displayNo + i - ((displayNo - 1) % ShowNum); }

// Level 6 gives 3. The max covers level 0, where -1 % 3 is -1 in C++, and keeps the branch at 1.
int ProgressMap::BranchOf(int displayNo) { return std::max((displayNo - 1) % ShowNum, 0) + 1; }

void ProgressMap::Start() {
  const Manager::GameController* game = Instance::game();
  const int d = game ? game->StageDisplayNo : 1;
  for (size_t i = 0; i < _Nos.size(); ++i) {
    if (Engine::Text* t = _Nos[i].Get()) t->text = std::to_string(NumberAt(d, static_cast<int>(i)));
  }
  branch_ = BranchOf(d);
  anim_.Reset(GetComponent<Engine::Animator>());
  if (Engine::Animator* a = anim_.Get()) a->SetInteger("Branch", branch_);
}

void ProgressMap::Update() {
  // The scene manager that saw the carry-over goes with its scene; the next scene brings its own,
  // and that one reports the Showed the map waits for.
  if (carrier_.Get() && !watched_.Get()) {
    if (auto* scenes = Engine::FindObjectOfType<Manager::SceneManager>()) WatchSceneManager(scenes);
  }
  // Has to stay below the search above, because a carrier exists only after the map has ended.
  if (ended_) return;
  const Engine::Animator* a = anim_.Get();
  if (!a) return;
  const Engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  if (info.IsTag("End") && info.normalizedTime >= 1.0f) End();
}

void ProgressMap::End() {
  ended_ = true;
  // Comes before the event, so a subscriber that changes the scene finds the map already on its
  // own canvas.
  if (branch_ == ShowNum) CarryOver();
  _EndStream.OnNext(Engine::Unit{});
}

void ProgressMap::CarryOver() {
  if (!_TemplateCanvas) return;
  Engine::GameObject* canvas = Engine::Instantiate(*_TemplateCanvas);
  if (!canvas) return;
  if (Engine::World* w = Engine::World::Current()) w->DontDestroyOnLoad(*canvas);
  carrier_.Reset(canvas);

  auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
  // Read before the parent changes and written back afterwards, so the map keeps its offset on the
  // new canvas.
  const Engine::Vector2 anchored = rt ? rt->anchoredPosition : Engine::Vector2(0.0f);
  transform()->SetParent(canvas->transform(), false);
  if (rt) rt->SetAnchoredPosition(anchored);
  transform()->SetLocalScale(Engine::Vector3(1.0f));

  WatchSceneManager(Instance::scene());
}

void ProgressMap::WatchSceneManager(Manager::SceneManager* scenes) {
  watched_.Reset(scenes);
  // Ends the previous watch even when the new manager is null; watched_ is then empty and Update
  // goes on searching.
  showed_.Dispose();
  if (!scenes) return;
  Engine::Ref<Engine::GameObject> carrier(carrier_.Get());
  showed_ = scenes->OnChangeScene()
                .Where([](const Manager::SceneParam& e) { return e.Event == Manager::SceneEvent::Showed; })
                .First()
                .DelayFrame(1)
                .Subscribe([carrier] {
                  if (Engine::GameObject* c = carrier.Get()) Engine::Object::Destroy(c);
                });
}

void ProgressMap::OnDestroy() { showed_.Dispose(); }

}  // namespace Frostline::App::Presenter
