#pragma once
// One SHA-256 over a content tree: every regular file's relative path and bytes, in path order.
// A replay is played only on the content it was recorded with.

#include <string>

namespace Frostline {

// 64 lowercase hex digits; "" when the directory cannot be read. Computed once per directory.
std::string ContentDigest(const std::string& directory);

}  // namespace Frostline
