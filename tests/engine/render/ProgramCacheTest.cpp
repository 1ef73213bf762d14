// Linked programs kept on disk between runs: a second start draws the same from the stored
// binaries, and a damaged file only costs a compile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/GLRenderBackend.h"
#include "support/OffscreenRenderFixture.h"
#include "support/TempDirectory.h"

using namespace Engine;

namespace {

class ProgramCacheTest : public FrostlineTest::OffscreenRenderFixture {
 protected:
  void SetUp() override {}  // each run below opens its own host, as a fresh start would
  void TearDown() override { GLRenderBackend::SetProgramCacheDir(""); }

  struct Run {
    bool opened = false;
    Color centre;
    int loaded = 0, stored = 0;
  };
  Run DrawOnce() {
    Run run;
    GLRenderBackend::SetProgramCacheDir(dir_.str());
    OffscreenRenderFixture::SetUp();
    if (IsSkipped()) return run;
    run.opened = true;
    MakeCamera({0, 0, -10});
    auto* light = GameObject::Create("Light")->AddComponent<Light>();
    light->intensity = 0.5f;
    MakeMesh(ProceduralMesh::Box(Vector3(4.0f)), "Shaders/Lit", Color(1, 0, 0), {0, 0, 0});
    Frame();
    run.centre = Pixel(kWidth / 2, kHeight / 2);
    auto* gl = dynamic_cast<GLRenderBackend*>(&renderer().backend());
    run.loaded = gl ? gl->programCache().loaded() : -1;
    run.stored = gl ? gl->programCache().stored() : -1;
    OffscreenRenderFixture::TearDown();
    return run;
  }
  FrostlineTest::TempDirectory dir_;
};

TEST_F(ProgramCacheTest, SecondStartUsesStoredProgramsAndDamagedFilesAreCompiledAgain) {
  const Run first = DrawOnce();
  if (!first.opened) GTEST_SKIP() << "no OpenGL context";
  if (first.stored == 0 && first.loaded == 0) GTEST_SKIP() << "the driver offers no program binaries";
  EXPECT_GT(first.stored, 0);
  EXPECT_EQ(first.loaded, 0);

  const Run second = DrawOnce();
  EXPECT_EQ(second.stored, 0);
  EXPECT_EQ(second.loaded, first.stored);
  EXPECT_TRUE(FrostlineTest::Near(second.centre, first.centre, 0.005f));

  // Every file cut short or overwritten with rubbish after its header: compiled and stored again.
  int damaged = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.str())) {
    const auto size = std::filesystem::file_size(e.path());
    if (damaged++ % 2) {
      std::filesystem::resize_file(e.path(), size / 2);
    } else {
      std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(std::streamoff(size - 64));
      f.write(std::string(64, '\x5a').data(), 64);
    }
  }
  ASSERT_EQ(damaged, first.stored);
  const Run third = DrawOnce();
  EXPECT_EQ(third.loaded + third.stored, first.stored);
  EXPECT_GT(third.stored, 0);
  EXPECT_TRUE(FrostlineTest::Near(third.centre, first.centre, 0.005f));
}

}  // namespace
