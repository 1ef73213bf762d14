// Course paths in content: PathCreator (anchors, closed, sampling) and RoadMeshCreator settings.
#include "engine/assets/Registration.h"
#include "engine/path/PathCreator.h"
#include "engine/path/RoadMeshCreator.h"

// Gives the enum's values their names for the `space` property registered below.
FL_ENUM(Engine::RoadMeshSpace, Local, World)

namespace Engine {

namespace {

// Exposes one settings field, chosen by member pointer, as a property. The setter changes a copy
// and hands it to SetSettings, because that call is what marks the sampling stale.
template <class V, class Member>
void SamplingField(TypeBuilder<PathCreator>& b, const char* name, Member member) {
  b.Property<V>(
      name, [member](const PathCreator& p) { return p.settings().*member; },
      [member](PathCreator& p, const V& v) {
        VertexPathSettings s = p.settings();
        s.*member = v;
        p.SetSettings(s);
      });
}

// Same scheme for the road: going through SetSettings clears the built flag, so the next mesh()
// call rebuilds with the new value.
template <class V, class Member>
void RoadField(TypeBuilder<RoadMeshCreator>& b, const char* name, Member member) {
  b.Property<V>(
      name, [member](const RoadMeshCreator& r) { return r.settings().*member; },
      [member](RoadMeshCreator& r, const V& v) {
        RoadMeshSettings s = r.settings();
        s.*member = v;
        r.SetSettings(s);
      });
}

bool Register() {
  RegisterComponent<PathCreator>("PathCreator", [](TypeBuilder<PathCreator>& b, TypeInfo&) {
    // Setting the anchors replaces the whole list through SetAnchors, which recomputes the
    // controls and raises the version that path() checks.
    b.Property<std::vector<Vector3>>(
        "anchors", [](const PathCreator& p) { return p.bezierPath().anchors(); },
        [](PathCreator& p, const std::vector<Vector3>& a) { p.bezierPath().SetAnchors(a); });
    // Closing or opening the path changes the end tangents too, so this also goes through a setter
    // that recomputes.
    b.Property<bool>(
        "closed", [](const PathCreator& p) { return p.bezierPath().isClosed(); },
        [](PathCreator& p, const bool& v) { p.bezierPath().SetClosed(v); });
    SamplingField<float>(b, "maxAngleError", &VertexPathSettings::maxAngleError);
    SamplingField<float>(b, "maxSpacing", &VertexPathSettings::maxSpacing);
    SamplingField<float>(b, "minSpacing", &VertexPathSettings::minSpacing);
  });
  RegisterComponent<RoadMeshCreator>("RoadMeshCreator", [](TypeBuilder<RoadMeshCreator>& b, TypeInfo&) {
    RoadField<float>(b, "width", &RoadMeshSettings::width);
    RoadField<float>(b, "textureTiling", &RoadMeshSettings::textureTiling);
    RoadField<RoadMeshSpace>(b, "space", &RoadMeshSettings::space);
    RoadField<Color>(b, "color", &RoadMeshSettings::color);
  });
  // The value carries no result; it only lets the call serve as an initializer.
  return true;
}

// Initializing this constant runs the registration during static initialization, without an
// explicit call. Nothing reads it, hence the attribute.
[[maybe_unused]] const bool registered = Register();

}  // namespace

}  // namespace Engine
