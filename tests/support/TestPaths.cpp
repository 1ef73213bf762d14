/*
 * Returns the paths that the build supplies through two macros.
 */
#include "support/TestPaths.h"

namespace TestPaths {
const char* Fixtures() { return FROSTLINE_TEST_FIXTURES_DIR; }
const char* Binary() { return FROSTLINE_BINARY_PATH; }
}  // namespace TestPaths
