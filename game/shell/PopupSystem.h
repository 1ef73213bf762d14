#pragma once
// The popup system: screens are opened by class name through StreamPopup, and a queue opens
// popups one after another (each when the previous one has finished closing). One instance serves
// the app; UIManager is the concrete one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "game/foundation/Delegates.h"
#include "game/foundation/Singleton.h"
#include "game/shell/PopupParam.h"

namespace Frostline::Core::UI {

class PopupSystem : public Singleton<PopupSystem> {
 public:
  static constexpr std::string_view SingletonName = "PopupSystem";

  using PopupPair = Param2<std::string, std::shared_ptr<PopupParam>>;

  struct QueueData {
    std::string Name;
    std::shared_ptr<PopupParam> Param;
    int Order = 0;
    const Engine::Object* AddTo = nullptr;  // owner tag only; never dereferenced
  };

  // Screen name and parameter of every Show; screens listen to it from their set-up on.
  static Engine::Subject<PopupPair>& StreamPopup();

  // Publishes (name, param) at once; a null param becomes a new empty one. Returns the param.
  std::shared_ptr<PopupParam> Show(const std::string& name, std::shared_ptr<PopupParam> param = nullptr);

  void AddQueue(const std::string& name, std::shared_ptr<PopupParam> param, int order,
                const Engine::Object* addTo);
  // Null empties the queue; otherwise only the entries of that owner go.
  void ClearQueue(const Engine::Object* addTo);
  // Shows the queued popups in Order (stable), each after the previous one closed, then runs cb.
  void ShowQueue(Action<> cb = nullptr);
  bool IsQueue() const { return !_QueueList.empty(); }
  bool IsShowingQueue() const { return _IsShowingQueue; }
  void SetIsShowingQueue(bool value) { _IsShowingQueue = value; }
  const std::vector<QueueData>& QueueList() const { return _QueueList; }

 protected:
  PopupSystem() = default;
  // A second popup system destroys its own object.
  void Awake() override { GuardDuplicate(); }

 private:
  void ShowNext(const std::shared_ptr<Action<>>& done);

  std::vector<QueueData> _QueueList;
  bool _IsShowingQueue = false;
};

}  // namespace Frostline::Core::UI
