#pragma once

// Where this checkout keeps the test fixtures and the built program; FROSTLINE_TEST_FIXTURES and
// FROSTLINE_BINARY expand to these calls.
namespace TestPaths {
const char* Fixtures();
const char* Binary();
}  // namespace TestPaths
