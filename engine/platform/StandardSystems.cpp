/*
 * Asks the world for its systems one after another, creating those it lacks, and ends by linking
 * the UI to the renderer's graphics.
 */
#include "engine/platform/StandardSystems.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/rx/RxScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void InstallStandardSystems(World& world) {
  RenderSystem& render = world.GetOrAddSystem<RenderSystem>();
  world.GetOrAddSystem<AudioSystem>();
  world.GetOrAddSystem<PhysicsWorld>();
  world.GetOrAddSystem<PhysicsWorld2D>();
  world.GetOrAddSystem<AnimatorSystem>();
  world.GetOrAddSystem<RxScheduler>();
  world.GetOrAddSystem<RoutineSystem>();
  world.GetOrAddSystem<TweenSystem>();
  AssetSystem::Install(world);  // rooted at the application's content folder
  UISystem& ui = UISystem::Install(world);
  // Graphics already set are kept, which leaves a host's choice or an earlier call's link in
  // place. The pointer comes from the render system, so that system has to outlive the UI's use of
  // it.
  if (!ui.graphics()) ui.SetGraphics(&render.uiGraphics());
}

}  // namespace Engine
