/*
 * Runs a shell command to its end, collecting its output before its exit status.
 */
#include "support/RunProgram.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "support/TestPaths.h"

namespace FrostlineTest {

ProgramRun RunProgram(const std::string& args, const std::string& prefix) {
  ProgramRun r;
  const std::string cmd = prefix + " " + std::string(FROSTLINE_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  // A failed popen leaves exitCode at -1 and output empty.
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.output += buf.data();
  const int status = pclose(p);
  // On Linux, exit code 3 arrives as 768.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace FrostlineTest
