/*
 * Relays the pager's selection to a page's own listeners. OnSelecting pushes the selected number
 * into one stream and a near-or-not flag into another; the page icon made in Start listens to the
 * first.
 */
#include "game/shell/shop/PageItem.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

FL_TYPE(Frostline::App::Game::Shop::PageItem)

namespace Frostline::App::Game::Shop {

void PageItem::Start() {
  if (!_TemplatePageIcon || !Root) return;
  Engine::GameObject* icon = Engine::Instantiate(*_TemplatePageIcon, Root.Get(), false);
  if (!icon || icon->transform()->childCount() == 0) return;
  // The icon's first child serves as the highlight, so an icon without children gets none.
  Engine::Ref<Engine::GameObject> highlight(*icon->transform()->GetChild(0)->gameObject());
  const int index = Index;
  _Stream.AsObservable()
      .Subscribe([highlight, index](int selected) {
        // The selection arrives every frame, so SetActive is called only on a real change.
        if (Engine::GameObject* h = highlight.Get(); h && h->activeSelf() != (selected == index))
          h->SetActive(selected == index);
      })
      .AddTo(*this);
}

void PageItem::OnSelecting(int index) {
  _Stream.OnNext(index);
  // Page 3 gets true for selections 2, 3 and 4.
  _CullingStream.OnNext(Index >= index - 1 && Index <= index + 1);
}

void PageItem::OnFocus() { _FocusStream.OnNext(Index); }

Engine::Observable<bool> PageItem::OnFocusPageObservable() const {
  const int index = Index;
  return _Stream.AsObservable().Select([index](int selected) { return selected == index; });
}

}  // namespace Frostline::App::Game::Shop
