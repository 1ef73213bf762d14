// Opening the default audio device on a machine without one: the fallback is silent play and the
// only word about it is the engine's own log line, nothing the sound libraries print themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "support/TempDirectory.h"

namespace FrostlineTest {
namespace {

TEST(AudioProbeTest, OpeningTheDefaultDevicePrintsNothingOfItsOwn) {
  TempDirectory dir;
  const std::string path = dir.str() + "/stderr.txt";
  std::fflush(stderr);
  const int saved = dup(2);
  FILE* sink = std::fopen(path.c_str(), "w");
  ASSERT_NE(sink, nullptr);
  dup2(fileno(sink), 2);
  {
    std::unique_ptr<Engine::AudioBackend> backend = Engine::AudioBackend::CreateDefault();
    EXPECT_NE(backend, nullptr);
  }
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(sink);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("ALSA lib"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace FrostlineTest
