#include "app/ContentReport.h"

#include <unordered_map>
#include <unordered_set>

namespace Frostline {

namespace {

// The innermost cause: what the last part of the line says, after the file, object and field
// (and any asset on the way) that lead to it.
std::string Cause(const std::string& line) {
  const size_t at = line.rfind(": ");
  return at == std::string::npos ? line : line.substr(at + 2);
}

}  // namespace

std::vector<std::string> ContentReportLines(const std::vector<Engine::ContentError>& errors, bool fold) {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  std::vector<std::string> causes;  // folded causes, in the order first seen
  std::unordered_map<std::string, size_t> more;
  for (const Engine::ContentError& e : errors) {
    std::string line = e.ToString();
    if (!seen.insert(line).second) continue;
    if (fold) {
      std::string cause = Cause(line);
      auto [it, first] = more.try_emplace(cause, 0);
      if (!first) {
        if (it->second++ == 0) causes.push_back(cause);
        continue;
      }
    }
    out.push_back(std::move(line));
  }
  for (const std::string& cause : causes) {
    const size_t n = more[cause];
    out.push_back("... and " + std::to_string(n) + " more place" + (n == 1 ? "" : "s") + " with the same cause: " +
                  cause);
  }
  return out;
}

}  // namespace Frostline
