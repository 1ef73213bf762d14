#pragma once
// Every engine system a world needs, added in one place when the world is created. Systems must
// not join a world while it walks its system list (a collider made by a routine would otherwise add
// the physics mid-frame), so hosts and tests install them all up front.

namespace Engine {

class World;

// Adds what the world lacks: RenderSystem and AudioSystem (null backends unless the host added real
// ones first), 3D and 2D physics, the animator, UI and event systems (UI drawing through the
// renderer's UIRenderGraphics), the stream scheduler, routines, tweens and the asset service (rooted at
// Application::contentPath()). Safe to call twice.
void InstallStandardSystems(World& world);

}  // namespace Engine
