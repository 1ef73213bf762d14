/*
 * Checks how a pictures folder is read out of user-dirs text and how the game's own folder is
 * derived from it. The parsing test hands text and home folder straight to the parser, so its
 * results don't depend on the machine. The folder test works through an override that outlasts
 * each call, so it ends by withdrawing it.
 */
#include <gtest/gtest.h>

#include "engine/platform/UserDirs.h"

using Engine::UserDirs;

namespace {

struct ParseCase {
  const char* text;
  std::optional<std::string> expected;
};

TEST(UserDirsTest, PicturesEntryTakesOnlyHomeRelativeOrAbsolutePaths) {
  const std::string home = "/home/ann";
  const ParseCase cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/ann/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/photos/\"\r\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},
      {"XDG_PICTURES_DIR=\"$HOME/My\\ \\\"Pics\\\"\"", "/home/ann/My \"Pics\""},
      {"XDG_PICTURES_DIR=\"$HOME/a/../b\"", "/home/ann/b"},
      // A later entry wins, as when the shell reads the file.
      {"XDG_PICTURES_DIR=\"/one\"\nXDG_PICTURES_DIR=\"/two\"", "/two"},
      // Refused: relative, other variables, command substitution, unquoted, missing.
      {"XDG_PICTURES_DIR=\"Pictures\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$XDG_DATA_HOME/p\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMEX/p\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$(rm -rf ~)/p\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"/tmp/`id`\"", std::nullopt},
      {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},
      {"#XDG_PICTURES_DIR=\"/x\"\nXDG_MUSIC_DIR=\"/m\"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UserDirs::ParsePicturesDir(c.text, home), c.expected) << c.text;
  // With an empty home there is nothing to put in place of $HOME, so the entry is refused instead
  // of turning into "/P".
  EXPECT_EQ(UserDirs::ParsePicturesDir("XDG_PICTURES_DIR=\"$HOME/P\"", ""), std::nullopt);
}

TEST(UserDirsTest, GameFolderSitsUnderTheOverriddenPicturesFolder) {
  UserDirs::SetPicturesDirOverride("/tmp/pics");
  EXPECT_EQ(UserDirs::GamePicturesDir(), "/tmp/pics/Frostline");
  // An empty override means there is no pictures folder, and the game folder is then empty too,
  // not "/Frostline".
  UserDirs::SetPicturesDirOverride("");
  EXPECT_EQ(UserDirs::GamePicturesDir(), "");
  // nullopt, unlike the empty string, lifts the override, so a real folder is found again.
  UserDirs::SetPicturesDirOverride(std::nullopt);
  EXPECT_FALSE(UserDirs::PicturesDir().empty());
}

}  // namespace
