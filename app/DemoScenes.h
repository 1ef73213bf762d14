#pragma once
// The demonstration scenes that `--scene NAME` starts instead of the game (content/Scenes/Demos.json
// names them; each is a scene of the build list). They stand outside the stage flow.

#include <ostream>
#include <string>
#include <vector>

namespace Frostline::DemoScenes {

struct Demo {
  std::string name;
  std::string about;
};

// The demonstrations listed in the content tree at `contentDir`; empty when the list is missing.
std::vector<Demo> List(const std::string& contentDir);
// Writes the list for `--scene list`, one "NAME  what it shows" a line.
void Print(const std::vector<Demo>& demos, std::ostream& out);
// True when `name` is one of them.
bool Contains(const std::vector<Demo>& demos, const std::string& name);

}  // namespace Frostline::DemoScenes
