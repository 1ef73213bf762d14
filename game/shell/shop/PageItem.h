#pragma once
// One page of the shop's pager. The pager tells every page which page it has selected; a page tells
// its slots whether they are within one page of the selection (so only those render), and asks the
// pager to scroll to it.

#include <cstdint>
#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rx/Rx.h"

namespace Engine {
class Prefab;
}

namespace Frostline::App::Game::Shop {

class PageItem : public Engine::Behaviour {
 public:
  std::shared_ptr<Engine::Prefab> _TemplatePageIcon;
  FL_FIELDS(_TemplatePageIcon)

  bool FirstCursor = false;
  int Index = 0;
  // Receives the page icon (the shop sets it; null: no icon).
  Engine::Ref<Engine::Transform> Root;

  // The pager selected page `index` (called every frame).
  void OnSelecting(int index);
  // Ask the pager to scroll to this page.
  void OnFocus();

  // Selected page numbers, every frame.
  Engine::Observable<int> OnSelectObservable() const { return _Stream.AsObservable(); }
  Engine::Observable<int> OnFocusObservable() const { return _FocusStream.AsObservable(); }
  // Every frame: whether the selected page is this one.
  Engine::Observable<bool> OnFocusPageObservable() const;
  // Every frame: whether this page is the selected one or next to it.
  Engine::Observable<bool> OnCullingObservable() const { return _CullingStream.AsObservable(); }

 protected:
  void Start() override;

 private:
  Engine::Subject<int> _Stream;
  Engine::Subject<int> _FocusStream;
  Engine::Subject<bool> _CullingStream;
};

}  // namespace Frostline::App::Game::Shop
