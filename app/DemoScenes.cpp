/*
 * Reads the list of demonstration scenes from the content tree into a vector that the printing and
 * lookup functions then work on without touching the disk. A list that cannot be read or has the
 * wrong shape gives an empty vector, not an error.
 */
#include "app/DemoScenes.h"

#include <algorithm>

#include "engine/assets/ContentStore.h"

namespace Frostline::DemoScenes {

std::vector<Demo> List(const std::string& contentDir) {
  std::vector<Demo> out;
  Engine::Json doc;
  std::string error;
  if (!Engine::ContentStore::ReadJsonFile(contentDir + "/Scenes/Demos.json", doc, error)) return out;
  if (!doc.is_object() || !doc.contains("Demos") || !doc["Demos"].is_array()) return out;
  for (const Engine::Json& e : doc["Demos"]) {
    if (!e.is_object() || !e.contains("Name") || !e["Name"].is_string()) continue;
    Demo d;
    d.name = e["Name"].get<std::string>();
    if (e.contains("About") && e["About"].is_string()) d.about = e["About"].get<std::string>();
    out.push_back(std::move(d));
  }
  return out;
}

void Print(const std::vector<Demo>& demos, std::ostream& out) {
  size_t width = 0;
  for (const Demo& d : demos) width = std::max(width, d.name.size());
  // The longest name gets two spaces after it: with a width of 7, a 4-letter name gets 5.
  for (const Demo& d : demos) out << d.name << std::string(width - d.name.size() + 2, ' ') << d.about << "\n";
}

bool Contains(const std::vector<Demo>& demos, const std::string& name) {
  return std::any_of(demos.begin(), demos.end(), [&](const Demo& d) { return d.name == name; });
}

}  // namespace Frostline::DemoScenes
