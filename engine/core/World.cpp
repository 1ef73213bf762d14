/*
 * Owns the scenes, game objects and systems and drives them through the frame. Components register
 * on attach, wake once their object is active, and get Start from a queue that Frame empties
 * before the fixed steps. Destroys are queued and carried out near the end of the frame, or at
 * once through DestroyImmediate. Since callbacks can create, reparent or destroy objects at any
 * point, the walks go by index, check lifelines, and leave null holes in the behaviour lists until
 * CompactRegistry closes them.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

namespace {
World* g_current = nullptr;
// Stands in when there is no current world, so the Time accessors still read defaults and accept
// writes.
TimeState g_noWorldTime;
}  // namespace

World::World() {
  // Remembers the world that was current, so that destroying this one can make it current again.
  previous_ = g_current;
  g_current = this;
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1, true);
  activeScene_ = &CreateScene("Untitled");
  behaviours_.reserve(1024);
  for (auto& list : phases_) list.reserve(256);
  pendingStart_.reserve(256);
  startBatch_.reserve(256);
  pendingDestroy_.reserve(64);
  destroyBatch_.reserve(64);
}

World::~World() {
  // Objects go first, while the systems they may call into still exist.
  auto destroyScene = [this](Scene& scene) {
    while (!scene.roots_.empty()) DestroyObjectNow(*scene.roots_.back());
  };
  destroyScene(*persistent_);
  for (auto& s : scenes_) destroyScene(*s);
  objects_.clear();
  systemCache_.clear();
  pendingSystems_.clear();
  systems_.clear();
  systemCache_.clear();
  if (g_current == this) g_current = previous_;
}

World* World::Current() { return g_current; }

// Inserting at the upper bound keeps ascending order and puts equals in order of arrival: a new 10
// among 0, 10, 10, 20 lands just before the 20.
void World::InsertSystem(std::unique_ptr<System> system) {
  auto at = std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                             [](int order, const auto& s) { return order < s->order(); });
  systems_.insert(at, std::move(system));
}

void World::MergePendingSystems() {
  if (pendingSystems_.empty()) return;
  auto pending = std::move(pendingSystems_);
  pendingSystems_.clear();
  for (auto& s : pending) InsertSystem(std::move(s));
}

// --- Scenes -------------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name, int buildIndex) {
  NoteHierarchyChange();
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex, false));
  return *scenes_.back();
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

int World::sceneCount() const { return static_cast<int>(scenes_.size()); }

Scene* World::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

// Destroys the roots at once, last to first, without waiting for the end of the frame. The
// persistent scene is left alone.
void World::UnloadSceneImmediate(Scene& scene) {
  if (scene.isPersistent()) return;
  while (!scene.roots_.empty()) DestroyObjectNow(*scene.roots_.back());
  scene.loaded_ = false;
  NoteHierarchyChange();
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  // Decided before the erase, which frees the scene and leaves the reference dangling.
  const bool wasActive = activeScene_ == &scene;
  scenes_.erase(it);
  if (wasActive) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void World::MoveToScene(GameObject& go, Scene& scene) {
  // Only roots appear in a scene's list, so a child is detached first, keeping its world pose.
  if (go.transform()->parent()) go.transform()->SetParent(nullptr, true);
  if (go.scene_ == &scene) return;
  if (go.scene_) go.scene_->RemoveRoot(&go);
  std::vector<Transform*> stack{go.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = &scene;
    for (Transform* c : t->children()) stack.push_back(c);
  }
  scene.AddRoot(&go);
}

// Moves the whole tree the object belongs to, since a child cannot live in another scene than its
// root.
void World::DontDestroyOnLoad(GameObject& go) {
  GameObject* root = go.transform()->root()->gameObject();
  MoveToScene(*root, *persistent_);
}

// --- Objects ------------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Scene* scene, std::unique_ptr<Transform> transform) {
  if (!scene) scene = activeScene_;
  if (!scene) scene = &CreateScene("Untitled");
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* go = owned.get();
  // The index of the slot about to be filled; RemoveObjectFromStore uses it to find the object
  // without a search.
  go->storeIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  go->scene_ = scene;
  scene->AddRoot(go);
  // While callbacks are suspended the object is only noted for ResumeCallbacks. Otherwise it is
  // made active before its transform is attached, because OnComponentAttached wakes components
  // only on an active object.
  if (suspend_ > 0) {
    go->constructing_ = true;
    suspendedRoots_.push_back(go);
  } else {
    go->activeInHierarchy_ = true;
  }
  go->AttachComponent(transform ? std::move(transform) : std::make_unique<Transform>());
  return go;
}

// Suspensions nest, and only the call that brings the count to zero wakes anything.
void World::ResumeCallbacks() {
  if (suspend_ == 0) return;
  if (--suspend_ > 0) return;
  std::vector<GameObject*> created;
  // Swapped out first, so objects created under a new suspension inside an Awake go to a fresh
  // list.
  created.swap(suspendedRoots_);
  std::vector<std::shared_ptr<Lifeline>> lives;
  lives.reserve(created.size());
  for (GameObject* go : created) lives.push_back(go->lifeline());
  for (size_t i = 0; i < created.size(); ++i) {
    // Waking an earlier entry may have destroyed this object, or activated it as part of the same
    // tree, which clears constructing_.
    if (!lives[i]->alive || !created[i]->constructing_) continue;
    GameObject* top = created[i];
    // Climbs to the highest ancestor still under construction, so that parents wake before their
    // children whatever the order of creation.
    while (top->transform()->parent() && top->transform()->parent()->gameObject()->constructing_) {
      top = top->transform()->parent()->gameObject();
    }
    ActivateTree(*top);
  }
}

void World::ActivateTree(GameObject& root) {
  std::vector<GameObject*> order;
  std::vector<Transform*> stack{root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* go = t->gameObject();
    go->constructing_ = false;
    order.push_back(go);
    // Children are pushed in reverse so that they pop in sibling order, giving parents first and
    // siblings left to right.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  // Objects an Awake below instantiates under a part of this tree that is not active yet are not
  // in `order`; they are brought up with their parent.
  std::vector<GameObject*> known = order;
  // Sorted by address only for the binary search below; the waking order stays in `order`.
  std::sort(known.begin(), known.end());
  // An Awake may destroy its own object (or others of the tree) at once: each is checked through its
  // lifeline before it is touched again.
  std::vector<std::shared_ptr<Lifeline>> lives;
  lives.reserve(order.size());
  for (GameObject* go : order) lives.push_back(go->lifeline());
  // Parents before children; each object computes its state from its (already settled) parent.
  for (size_t n = 0; n < order.size(); ++n) {
    GameObject* go = order[n];
    if (!lives[n]->alive || !go->IsAlive() || go->IsDestroying()) continue;
    const Transform* parent = go->transform()->parent();
    const bool should = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (should == go->activeInHierarchy_) continue;
    go->activeInHierarchy_ = should;
    if (!should) continue;
    const auto life = go->lifeline();
    // The size is read on each pass because an Awake may add components. One that was already
    // woken when attached is reached again here without effect, as its flags are set.
    for (size_t i = 0; life->alive && go->activeInHierarchy_ && i < go->components_.size(); ++i) {
      ActivateComponent(*go->components_[i]);
    }
    if (!life->alive || !go->activeInHierarchy_) continue;
    std::vector<std::pair<GameObject*, std::shared_ptr<Lifeline>>> fresh;
    for (Transform* k : go->transform()->children()) {
      GameObject* child = k->gameObject();
      if (!std::binary_search(known.begin(), known.end(), child)) fresh.emplace_back(child, child->lifeline());
    }
    for (auto& [child, life2] : fresh) {
      if (life2->alive && child->transform()->parent() == go->transform()) PropagateActive(*child);
    }
  }
}

void World::OnComponentAttached(Component& c) {
  NoteHierarchyChange();
  if (auto* b = ComponentCast<Behaviour>(&c)) {
    b->registryIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    // Each set bit in hooks_ enrols the behaviour in one phase list. Frame runs list 0 for
    // FixedUpdate, 1 for Update, 2 for LateUpdate and 3 for OnGUI, so a value of 6 means Update
    // and LateUpdate.
    for (int h = 0; h < Behaviour::kHookCount; ++h) {
      if (!(b->hooks_ & (1u << h))) continue;
      b->phaseIndex_[h] = phases_[h].size();
      phases_[h].push_back(b);
    }
  }
  GameObject* go = c.gameObject_;
  // ActivateTree wakes these later, when construction is resumed.
  if (go->constructing_) return;
  if (go->activeInHierarchy_) ActivateComponent(c);
}

void World::ActivateComponent(Component& c) {
  GameObject* go = c.gameObject_;
  if (c.IsDestroying()) return;
  if (!c.awoken_) {
    // Set before the call, so that an Awake which leads back here does not run twice.
    c.awoken_ = true;
    const auto life = go->lifeline();
    c.Awake();
    // An Awake that destroyed its own object at once leaves nothing to enable.
    if (!life->alive || c.IsDestroying() || !go->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enableSent_) {
    c.enableSent_ = true;
    c.OnEnable();
    if (auto* b = ComponentCast<Behaviour>(&c); b && !b->started_) QueueStart(*b);
  }
}

// enableSent_ pairs the callbacks: OnDisable goes only to a component that had OnEnable, and once
// per OnEnable.
void World::DeactivateComponent(Component& c) {
  if (!c.enableSent_) return;
  c.enableSent_ = false;
  c.OnDisable();
  NotifySystems([&](System& s) { s.OnComponentDisabled(c); });
}

// The flag is stored even when nothing can be sent yet; activation reads it later and sends
// OnEnable only if it is still set.
void World::SetComponentEnabled(Component& c, bool value) {
  c.enabled_ = value;
  GameObject* go = c.gameObject_;
  if (go->constructing_ || c.IsDestroying() || !go->activeInHierarchy_) return;
  if (value) {
    ActivateComponent(c);
  } else {
    DeactivateComponent(c);
  }
}

// Recomputes the state from the object's own flag and its parent's state. When the result is
// unchanged it stops, as the subtree already agrees with it.
void World::PropagateActive(GameObject& go) {
  if (go.constructing_ || go.IsDestroying()) return;
  const Transform* parent = go.transform_->parent();
  const bool should = go.activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (should == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = should;
  const auto life = go.lifeline();
  for (size_t i = 0; i < go.components_.size(); ++i) {
    // A callback may have destroyed the object or flipped its state again. In the second case the
    // nested call has already dealt with the components, so this walk gives up.
    if (!life->alive || go.activeInHierarchy_ != should) return;
    Component& c = *go.components_[i];
    if (should) {
      ActivateComponent(c);
    } else {
      DeactivateComponent(c);
    }
  }
  if (!life->alive || go.activeInHierarchy_ != should) return;
  // Callbacks may reparent or destroy children; walk a copy and skip those that left. The copies
  // share one stack that keeps its room, so activating a tree allocates nothing once it has grown;
  // nested walks push above this one's part and take their part back off.
  static thread_local std::vector<std::pair<Transform*, std::shared_ptr<Lifeline>>> kids;
  const size_t base = kids.size();
  for (Transform* k : go.transform_->children_) kids.emplace_back(k, k->lifeline());
  const size_t end = kids.size();
  for (size_t i = base; i < end; ++i) {
    // Entries are read by index and never held by reference, since a nested walk may grow the
    // vector and move its storage.
    Transform* k = kids[i].first;
    if (!kids[i].second->alive || k->parent_ != go.transform_) continue;
    PropagateActive(*k->gameObject());
  }
  kids.resize(base);
}

void World::QueueStart(Behaviour& b) {
  if (b.startQueued_) return;
  b.startQueued_ = true;
  pendingStart_.push_back(&b);
}

// Each round swaps the queue out, so behaviours enabled by a Start wait for the next round of the
// same call. The limit of 64 rounds stops Starts that keep creating more from hanging the frame.
void World::RunPendingStarts() {
  for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
    startBatch_.swap(pendingStart_);
    std::sort(startBatch_.begin(), startBatch_.end(), [](const Behaviour* a, const Behaviour* b) {
      // Entries nulled by ForgetBehaviour sort to the front; the test keeps the ordering strict
      // when both are null.
      if (!a || !b) return b != nullptr && a == nullptr;
      return a->creationSequence() < b->creationSequence();
    });
    for (size_t i = 0; i < startBatch_.size(); ++i) {
      Behaviour* b = startBatch_[i];
      if (!b) continue;
      b->startQueued_ = false;
      // A behaviour disabled since it was queued is dropped here. Its next OnEnable queues it
      // again, because started_ is still false.
      if (b->started_ || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      b->Start();
    }
    startBatch_.clear();
  }
}

// Only queues the object, which stays usable until ProcessDestroys runs. destroyQueued_ makes
// repeated requests for the same object count once.
void World::Destroy(Object* obj) {
  if (!obj || obj->destroyQueued_ || obj->destroying_ || !obj->IsAlive()) return;
  if (dynamic_cast<Transform*>(obj)) {
    Log::Error("Destroy: a transform cannot be destroyed; destroy its game object instead");
    return;
  }
  obj->destroyQueued_ = true;
  pendingDestroy_.emplace_back(obj, obj->lifeline());
}

void World::DestroyImmediate(Object* obj) {
  if (!obj || obj->destroying_ || !obj->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyObjectNow(*go);
  } else if (dynamic_cast<Transform*>(obj)) {
    Log::Error("DestroyImmediate: a transform cannot be destroyed; destroy its game object instead");
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponentNow(*c);
  }
}

void World::ProcessDestroys() {
  // Destroys requested by OnDestroy callbacks are handled in the same pass, a bounded number of times.
  for (int guard = 0; guard < 16 && !pendingDestroy_.empty(); ++guard) {
    destroyBatch_.swap(pendingDestroy_);
    for (auto& [obj, life] : destroyBatch_) {
      // An earlier destroy in the batch may have taken this object with it, such as a child queued
      // along with its parent. The lifeline outlives the object, so it can be asked without
      // touching freed memory.
      if (life->alive) DestroyImmediate(obj);
    }
    destroyBatch_.clear();
  }
}

namespace {
void ForgetBehaviour(Behaviour* b, std::vector<Behaviour*>& a, std::vector<Behaviour*>& c) {
  for (auto& p : a) {
    // Nulled and not erased, as RunPendingStarts may be walking the batch by index at this moment.
    if (p == b) p = nullptr;
  }
  for (auto& p : c) {
    if (p == b) p = nullptr;
  }
}
}  // namespace

void World::ReleaseComponent(Component& c) {
  // After OnDestroy: end what is bound to it, let systems drop it, empty every Ref, unregister.
  auto hooks = std::move(c.destroyHooks_);
  c.destroyHooks_.clear();
  // The hooks were moved to a local first, so one that changes the component's own list does not
  // disturb this loop.
  for (auto& h : hooks) h.second();
  NotifySystems([&](System& s) { s.OnComponentDestroyed(c); });
  // Cleared after the systems were told, so a Ref to the component still resolves during
  // OnComponentDestroyed.
  c.lifeline_->alive = false;
  if (auto* b = ComponentCast<Behaviour>(&c)) {
    if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b) {
      // The slot becomes a hole and is not removed, which keeps the other behaviours' stored
      // indices and any running walk valid.
      behaviours_[b->registryIndex_] = nullptr;
      ++behaviourHoles_;
    }
    for (int h = 0; h < Behaviour::kHookCount; ++h) {
      auto& list = phases_[h];
      if (b->phaseIndex_[h] < list.size() && list[b->phaseIndex_[h]] == b) list[b->phaseIndex_[h]] = nullptr;
    }
    if (b->startQueued_) ForgetBehaviour(b, pendingStart_, startBatch_);
  }
}

void World::DestroyObjectNow(GameObject& root) {
  if (root.destroying_) return;
  // The tree is gathered on a stack shared with the destroys its callbacks make, each using its
  // part above where it began, so destroying allocates nothing once the stack has grown.
  static thread_local std::vector<GameObject*> trees = [] {
    std::vector<GameObject*> v;
    v.reserve(256);
    return v;
  }();
  static thread_local std::vector<Transform*> walk = [] {
    std::vector<Transform*> v;
    v.reserve(64);
    return v;
  }();
  const size_t base = trees.size();
  walk.clear();  // no callback runs while walking: not shared
  walk.push_back(root.transform_);
  while (!walk.empty()) {
    Transform* t = walk.back();
    walk.pop_back();
    trees.push_back(t->gameObject());
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) walk.push_back(*it);
  }
  const size_t end = trees.size();
  // The whole tree is marked before the first callback. From here SetParent refuses to move its
  // objects or attach new ones to them, and further destroys of them are ignored.
  for (size_t k = base; k < end; ++k) trees[k]->destroying_ = true;

  // OnDisable for whatever was enabled, then OnDestroy for whatever woke, parents first.
  for (size_t k = base; k < end; ++k) {
    GameObject* go = trees[k];
    if (!go->activeInHierarchy_) continue;
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) DeactivateComponent(*go->components_[i]);
  }
  for (size_t k = base; k < end; ++k) {
    GameObject* go = trees[k];
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      c.destroying_ = true;
      if (c.awoken_) c.OnDestroy();
    }
  }
  // A separate pass, so lifelines are still alive while the tree's OnDestroy callbacks run and can
  // reach each other through Ref.
  for (size_t k = base; k < end; ++k) {
    GameObject* go = trees[k];
    for (size_t i = 0; i < go->components_.size(); ++i) {
      ReleaseComponent(*go->components_[i]);
    }
    go->lifeline_->alive = false;
  }

  // Detach the root, then free the whole tree.
  NoteHierarchyChange();
  // Only the root has a link from outside the tree; the links below it go away with the objects.
  if (Transform* parent = root.transform_->parent_) {
    auto& sib = parent->children_;
    sib.erase(std::find(sib.begin(), sib.end(), root.transform_));
    root.transform_->parent_ = nullptr;
  } else if (root.scene_) {
    root.scene_->RemoveRoot(&root);
  }
  for (size_t k = base; k < end; ++k) RemoveObjectFromStore(*trees[k]);
  trees.resize(base);
}

// Fills the gap with the last object, so removal takes constant time but the store has no lasting
// order. Removing B from A, B, C, D gives A, D, C, and D's storeIndex_ becomes 1.
void World::RemoveObjectFromStore(GameObject& go) {
  // An object made during suspended construction and destroyed before it resumed.
  if (go.constructing_) std::erase(suspendedRoots_, &go);
  const size_t index = go.storeIndex_;
  if (index >= objects_.size() || objects_[index].get() != &go) return;
  std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->storeIndex_ = index;
  }
  objects_.pop_back();
  // Freed last, when the store and its indices are consistent again.
  doomed.reset();
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  GameObject* go = c.gameObject_;
  if (&c == go->transform_) {
    Log::Error("a transform cannot be destroyed; destroy its game object instead");
    return;
  }
  c.destroying_ = true;
  DeactivateComponent(c);
  if (c.awoken_) c.OnDestroy();
  ReleaseComponent(c);
  NoteHierarchyChange();
  auto& list = go->components_;
  // Looked up only now, since the callbacks above may have added or removed other components.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Closes the holes while keeping the order and rewrites the stored indices: A, null, B becomes A,
// B with B at 1. It does nothing while a walk is running, as moving entries would make that walk
// skip some.
void World::CompactRegistry() {
  if (behaviourHoles_ == 0 || iterating_ > 0) return;
  size_t w = 0;
  for (size_t r = 0; r < behaviours_.size(); ++r) {
    if (Behaviour* b = behaviours_[r]) {
      b->registryIndex_ = w;
      behaviours_[w++] = b;
    }
  }
  behaviours_.resize(w);
  behaviourHoles_ = 0;
  for (int h = 0; h < Behaviour::kHookCount; ++h) {
    auto& list = phases_[h];
    size_t n = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (Behaviour* b = list[r]) {
        b->phaseIndex_[h] = n;
        list[n++] = b;
      }
    }
    list.resize(n);
  }
}

size_t World::behaviourCount() const { return behaviours_.size() - behaviourHoles_; }

// --- Frame loop ---------------------------------------------------------------------------------

namespace {
template <class Fn>
void ForEachLive(std::vector<Behaviour*>& list, int& iterating, Fn&& fn) {
  ++iterating;
  // Taken once, so behaviours attached during the walk wait for the next one.
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b && b->started() && b->isActiveAndEnabled()) fn(*b);
  }
  --iterating;
}
}  // namespace

template <class Fn>
void World::ForEachWithHook(int hook, Fn&& fn) {
  std::vector<Behaviour*>& list = phases_[hook];
  ++iterating_;
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    // Requiring started_ means a behaviour gets no phase callback before its Start.
    Behaviour* b = list[i];
    // isActiveAndEnabled, read in place: this runs for every listed behaviour each frame.
    if (b && b->started_ && b->enabled_ && b->gameObject_->activeInHierarchy_ && !b->destroying_) fn(*b);
  }
  --iterating_;
}

void World::Frame(double unscaledDelta) {
  World* saved = g_current;
  g_current = this;
  inFrame_ = true;

  // 1. Input.
  input_.Poll();

  // 2. Time.
  if (unscaledDelta < 0.0) unscaledDelta = 0.0;
  // A stall of 2 seconds advances game time by a third of a second at the default cap, which
  // bounds the fixed steps that follow. realtimeSinceStartup still gets the full 2.
  const double capped = std::min(unscaledDelta, static_cast<double>(time_.maximumDeltaTime));
  time_.unscaledDeltaTime = static_cast<float>(capped);
  time_.deltaTime = static_cast<float>(capped * time_.timeScale);
  time_.time += capped * time_.timeScale;
  time_.unscaledTime += capped;
  time_.realtimeSinceStartup += unscaledDelta;
  ++time_.frameCount;
  ForEachSystem([&](System& s) { s.OnFrameBegin(); });

  // 3. Start.
  RunPendingStarts();

  // 4. Fixed steps on scaled time.
  time_.fixedAccumulator += capped * time_.timeScale;
  const double fixed = time_.fixedDeltaTime;
  if (fixed > 0.0) {
    // The small tolerance lets a step run when rounding leaves the sum just short of it.
    while (time_.fixedAccumulator + 1e-7 >= fixed) {
      time_.fixedAccumulator -= fixed;
      const float frameDelta = time_.deltaTime;
      const double frameTime = time_.time;
      time_.fixedTime += fixed;
      // For the length of the step, time and deltaTime hold the fixed values, so code reading Time
      // in FixedUpdate gets those. Both are restored afterwards for Update.
      time_.time = time_.fixedTime;
      time_.deltaTime = static_cast<float>(fixed);
      time_.inFixedStep = true;
      ForEachWithHook(0, [](Behaviour& b) { b.FixedUpdate(); });
      ForEachSystem([&](System& s) { s.OnFixedUpdate(); });
      ForEachSystem([&](System& s) { s.OnPhysicsStep(static_cast<float>(fixed)); });
      ForEachSystem([&](System& s) { s.OnPhysicsContacts(); });
      time_.inFixedStep = false;
      time_.deltaTime = frameDelta;
      time_.time = frameTime;
    }
  }
  // The tolerance can let a step take slightly more than was there, leaving a tiny negative rest.
  if (time_.fixedAccumulator < 0.0) time_.fixedAccumulator = 0.0;

  // 5. Update.
  ForEachWithHook(1, [](Behaviour& b) { b.Update(); });
  ForEachSystem([&](System& s) { s.OnUpdate(); });

  // 6. LateUpdate.
  ForEachWithHook(2, [](Behaviour& b) { b.LateUpdate(); });
  ForEachSystem([&](System& s) { s.OnLateUpdate(); });

  // 7. Rendering and the immediate overlay.
  ForEachSystem([&](System& s) { s.OnRender(); });
  ForEachWithHook(3, [](Behaviour& b) { b.OnGUI(); });
  ForEachSystem([&](System& s) { s.OnPresent(); });

  // 8. End of frame.
  ForEachSystem([&](System& s) { s.OnEndOfFrame(); });
  // Runs before the scene loads so that they start without this frame's destroyed objects; the
  // second pass takes what the loads themselves queued.
  ProcessDestroys();
  ForEachSystem([&](System& s) { s.OnSceneLoads(); });
  ProcessDestroys();
  CompactRegistry();

  inFrame_ = false;
  // Gives the current slot back to the world that held it, or keeps this one if there was none.
  g_current = saved ? saved : this;
}

void World::SendApplicationPause(bool paused) {
  ForEachLive(behaviours_, iterating_, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  ForEachLive(behaviours_, iterating_, [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

// --- Time accessors -----------------------------------------------------------------------------

namespace {
// Looked up on each call, so the accessors follow whichever world is current, including inside a
// nested Frame.
TimeState& T() { return g_current ? g_current->time() : g_noWorldTime; }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
int64_t Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
// Negative scales become 0, which pauses scaled time; it does not run backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
  // Zero or negative steps are ignored and the old value stays, as the fixed loop needs a positive
  // step to finish.
  if (dt > 0.0f) T().fixedDeltaTime = dt;
}
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace Engine
