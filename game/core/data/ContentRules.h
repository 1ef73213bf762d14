#pragma once
// What the game needs of its content beyond what the loader checks: a build list with scenes, stage
// lists that are not empty and whose templates exist, a loop start inside the stage list, and a
// text table that reads. Cheap (two data assets, the catalog and the text table), so the game runs
// it at every start, and the content checker runs it too.

namespace Engine {
class AssetSystem;
class ContentErrors;
}  // namespace Engine

namespace Frostline::Data {

class ContentRules {
 public:
  static void Check(Engine::AssetSystem& assets, Engine::ContentErrors& errors);
};

}  // namespace Frostline::Data
