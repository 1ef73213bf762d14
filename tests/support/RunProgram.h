#pragma once

#include <string>

namespace FrostlineTest {

struct ProgramRun {
  int exitCode = -1;  // -1: ended by a signal
  std::string output;  // stdout and stderr
};

// Runs the built game program with `args`, after `prefix` (a command such as "env -u DISPLAY").
ProgramRun RunProgram(const std::string& args, const std::string& prefix = "");

}  // namespace FrostlineTest
