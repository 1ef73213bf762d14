/*
 * Builds the asset keys for pose-set prefabs, numbered sweets and heart templates by filling a
 * number or name into a fixed path; nothing here tests that the asset exists.
 */
#include "game/foundation/Define.h"

#include "engine/core/Format.h"

namespace Frostline::App::Define::Path {

using Engine::Format;

std::string Shadow(int poseSet) { return Format("Assets/Prefabs/Game/PoseSet/Shadow/{0}.prefab", poseSet); }
std::string Board(int poseSet) { return Format("Assets/Prefabs/Game/PoseSet/Board/{0}.prefab", poseSet); }
std::string ComboBoard(int poseSet) {
  return Format("Assets/Prefabs/Game/PoseSet/ComboBoard/{0}.prefab", poseSet);
}
std::string ArrowMat(int poseSet) { return Format("Assets/Prefabs/Game/PoseSet/ArrowMat/{0}.prefab", poseSet); }
std::string Sweet(int number) { return Format("Assets/Models/Sweets/Sweet{0:00}.prefab", number); }
// A pose value with no enumerator has an empty name, so set 2 would then give "Heart/2.prefab"
// where Pose::B gives "Heart/B2.prefab".
std::string Heart(Pose pose, int poseSet) {
  return Format("Assets/Prefabs/Game/PoseSet/Heart/{0}{1}.prefab", std::string(ToString(pose)), poseSet);
}
std::string Heart(const std::string& name) { return "Assets/Prefabs/Game/Runtime/" + name + "Heart.prefab"; }

}  // namespace Frostline::App::Define::Path
