#pragma once
// The content errors as lines for the terminal. The same error found twice (a file checked on its
// own and again where it is placed) is one line. Folded, an error whose cause was already shown
// (one missing shader breaks every object that draws with it) is counted instead of repeated, and
// each such cause ends the report with one line saying how many more places share it.

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace Frostline {

std::vector<std::string> ContentReportLines(const std::vector<Engine::ContentError>& errors, bool fold);

}  // namespace Frostline
