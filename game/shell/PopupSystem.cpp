/*
 * Publishes open requests on one shared stream and plays the queue as a chain. ShowNext opens the
 * front entry and puts itself in that popup's close callback, so each close brings up the next
 * entry and the last one runs the caller's callback.
 */
#include "game/shell/PopupSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/shell/UIBase.h"

namespace Frostline::Core::UI {

Engine::Subject<PopupSystem::PopupPair>& PopupSystem::StreamPopup() {
  static Engine::Subject<PopupPair> stream;
  return stream;
}

std::shared_ptr<PopupParam> PopupSystem::Show(const std::string& name, std::shared_ptr<PopupParam> param) {
  if (!param) param = std::make_shared<PopupParam>();
  StreamPopup().OnNext(PopupPair(name, param));
  return param;
}

void PopupSystem::AddQueue(const std::string& name, std::shared_ptr<PopupParam> param, int order,
                           const Engine::Object* addTo) {
  _QueueList.push_back(QueueData{name, std::move(param), order, addTo});
}

void PopupSystem::ClearQueue(const Engine::Object* addTo) {
  if (!addTo) {
    _QueueList.clear();
    return;
  }
  std::erase_if(_QueueList, [addTo](const QueueData& q) { return q.AddTo == addTo; });
}

void PopupSystem::ShowQueue(Action<> cb) {
  _IsShowingQueue = true;
  // Sorted once per call: an entry added while the queue is showing waits at the end whatever its
  // Order.
  std::stable_sort(_QueueList.begin(), _QueueList.end(),
                   [](const QueueData& a, const QueueData& b) { return a.Order < b.Order; });
  ShowNext(std::make_shared<Action<>>(std::move(cb)));
}

void PopupSystem::ShowNext(const std::shared_ptr<Action<>>& done) {
  if (_QueueList.empty()) {
    _IsShowingQueue = false;
    if (*done) (*done)();
    return;
  }
  // Taken out before Show, so that code run by the opening finds only the waiting entries in the
  // queue.
  QueueData entry = std::move(_QueueList.front());
  _QueueList.erase(_QueueList.begin());
  auto param = Show(entry.Name, entry.Param);
  Engine::Ref<PopupSystem> self(this);
  // Uses the param Show returned, since the queued one may be null. This fills its single close
  // slot, replacing a callback set earlier.
  param->SetClose([self, done] {
    if (PopupSystem* s = self.Get()) s->ShowNext(done);
  });
  // The screen is known here only if one took the param during Show.
  if (UIBase* screen = param->UIBase()) screen->SetIsLastQueue(_QueueList.empty());
}

}  // namespace Frostline::Core::UI
