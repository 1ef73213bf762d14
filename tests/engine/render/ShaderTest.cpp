/*
 * Feeds shader text to Shader::Parse and checks both the fields it fills and the exact error
 * messages it returns. The first two tests put header directives in front of a shared minimal
 * body. The last one parses the shader files in the content folder, then creates materials from
 * them to test property defaults, overrides and the fallback for a missing shader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using namespace Engine;

namespace {

// Holds both required sections, so a failure in a test that prepends a header comes from that
// header.
const char* kBody = "@vertex\nvoid main(){}\n@fragment\nvoid main(){}\n";

TEST(ShaderTest, HeaderSetsPropertiesAndState) {
  Shader s;
  std::string err;
  ASSERT_TRUE(Shader::Parse(
      std::string("// comment\n@property _Color color 1 0 0 1\n@property _RimPower float 2.5\n"
                  "@property _MainTex texture\n@queue transparent\n@blend additive\n@zwrite off\n"
                  "@ztest always\n@cull off\n") +
          kBody,
      s, err))
      << err;
  ASSERT_EQ(s.properties.size(), 3u);
  EXPECT_EQ(s.properties[0].value, Vector4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(s.properties[1].value.x, 2.5f);
  // The header gives this texture no default, so the parser has to supply the name itself.
  EXPECT_EQ(s.properties[2].texture, "white");
  EXPECT_EQ(s.queue, RenderQueue::Transparent);
  EXPECT_EQ(s.blend, BlendMode::Additive);
  EXPECT_FALSE(s.zwrite);
  EXPECT_EQ(s.ztest, DepthTest::Always);
  EXPECT_EQ(s.cull, CullMode::Off);
  EXPECT_NE(s.vertexSource.find("void main"), std::string::npos);  Shader strict;
  ASSERT_TRUE(Shader::Parse(std::string("@ztest less\n") + kBody, strict, err)) << err;
  EXPECT_EQ(strict.ztest, DepthTest::Less);
}

TEST(ShaderTest, BadHeadersNameTheLine) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {std::string("@blend maybe\n") + kBody, "line 1: unknown blend 'maybe'"},
      {std::string("\n@property _X matrix\n") + kBody, "line 2: unknown property type 'matrix'"},
      {std::string("@queue soon\n") + kBody, "line 1: bad queue 'soon'"},
      {std::string("@shiny on\n") + kBody, "line 1: unknown directive '@shiny'"},
      {"@vertex\nvoid main(){}\n", "line 0: needs both @vertex and @fragment sections"},
  };
  for (const auto& c : cases) {
    // A fresh shader and error string for each case keep one message from passing for the next.
    Shader s;
    std::string err;
    EXPECT_FALSE(Shader::Parse(c.text, s, err));
    EXPECT_EQ(err, c.error);
  }
}

TEST(ShaderTest, ContentShadersParseAndMaterialsFallBackToTheirDefaults) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(FROSTLINE_SOURCE_CONTENT) + "/Shaders")) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream f(entry.path());
    std::stringstream ss;
    ss << f.rdbuf();
    Shader s;
    std::string err;
    // EXPECT rather than ASSERT, so one bad shader does not hide failures in the remaining files.
    EXPECT_TRUE(Shader::Parse(ss.str(), s, err)) << err;
  }
  Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
  auto lit = Material::Create("Shaders/Lit");
  EXPECT_EQ(lit->shader()->name, "Shaders/Lit");
  // Nothing has been set on the material yet, so this value comes from the shader's property
  // default; after SetFloat the material's own value wins.
  EXPECT_FLOAT_EQ(lit->GetFloat("_RimPower"), 3.0f);
  lit->SetFloat("_RimPower", 5.0f);
  EXPECT_FLOAT_EQ(lit->GetFloat("_RimPower"), 5.0f);
  EXPECT_EQ(lit->renderQueue(), RenderQueue::Geometry);
  EXPECT_EQ(Material::Create("Shaders/AlwaysOnTop")->shader()->ztest, DepthTest::Always);
  // A missing shader still draws (magenta) instead of failing.
  EXPECT_EQ(Material::Create("Shaders/NoSuch")->shader()->name, "Error");
}

}  // namespace
