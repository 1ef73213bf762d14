#pragma once
// `frostline --check-content`: loads and instantiates all content headless and lists every error.

#include <string>

namespace Frostline {

// Prints each error and a summary; returns 0 when the content is clean, 1 otherwise.
int RunCheckContent(const std::string& contentDir);

}  // namespace Frostline
