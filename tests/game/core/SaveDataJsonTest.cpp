// The JSON layer of the save record: member order and names, defaults, and lenient reading.
#include <gtest/gtest.h>

#include "game/core/SaveDataJson.h"

using namespace Frostline::App;
using namespace Frostline::App::Manager;

namespace {

// The exact text of an untouched record. It pins the member names, their order and the defaults
// that are not zero, such as Round 1 and NextCostumeNo -1; an unset FirstRunTicks is written as
// null.
const char* kFreshText =
    R"({"Config":{"IsSe":true,"IsBgm":true,"IsReview":false,"ReviewCount":0,"IsFirstBoot":false,"IsTutorial":false},)"
    R"("Game":{"Coin":0,"Ad":{"PopupCount":0,"InterstitialCount":0,"RandomGetCount":0,"RandomGetTick":0},"Guid":"",)"
    R"("Stages":[],"PlayingMode":0,"Round":1,"PlayingStageNo":0,"StageDisplayNo":1,"BonusStageNo":0,"DiamondNum":0,)"
    R"("Skin":{"CostumeNo":0,"Unlocks":[],"NextCostumeNo":-1},)"
    R"("Analytics":{"IsSendAttributionEvent":false,"FirstRunTicks":null}}})";

}  // namespace

TEST(SaveDataJsonTest, NewRecordWritesEveryMemberInDeclarationOrder) {
  // Comparing whole text means that a renamed, reordered or added member fails here, and the
  // expected text has to change with it.
  EXPECT_EQ(SaveDataJson::ToText(SaveData{}), kFreshText);
}

TEST(SaveDataJsonTest, FilledRecordRoundTripsExactly) {
  SaveData d;
  d.Config.IsBgm = false;
  d.Config.ReviewCount = 3;
  // The largest 32-bit signed value, which must survive without wrapping.
  d.Game.Coin = 2147483647;
  // Far outside the 32-bit range, so this member has to stay 64 bits wide all the way through.
  d.Game.Ad.RandomGetTick = 638400000000000000LL;
  d.Game.Guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
  // The values are mode, stage number, cleared flag, round and the two analytics flags; the text
  // check below shows them in that order, with Bonus written as 1.
  d.Game.Stages.push_back({GameMode::Bonus, 12, true, 4, {true, false}});
  d.Game.Stages.push_back({GameMode::Default, 3, false, 1, {}});
  d.Game.PlayingMode = GameMode::Bonus;
  d.Game.Skin.Unlocks.push_back({Frostline::Data::SkinType::Costume, 5});
  d.Game.Skin.NextCostumeNo = 7;
  // A set value of -1 must stay distinct from an unset one, which is written as null.
  d.Game.Analytics.FirstRunTicks = -1;
  const std::string text = SaveDataJson::ToText(d);
  EXPECT_NE(text.find(R"("Stages":[{"Mode":1,"StageNo":12,"IsClear":true,"Round":4,)"
                      R"("Analytics":{"IsProgressStart":true,"IsProgressComplete":false}},)"),
            std::string::npos);

  SaveData back;
  const JsonReadResult r = SaveDataJson::Read(text, back);
  ASSERT_TRUE(r.parsed);
  EXPECT_TRUE(r.issues.empty());
  // Writing the record again and comparing text covers every member that is written, without
  // listing them one by one.
  EXPECT_EQ(SaveDataJson::ToText(back), text);
  EXPECT_EQ(back.Game.Coin, 2147483647);
  EXPECT_EQ(back.Game.Analytics.FirstRunTicks, -1);
}

TEST(SaveDataJsonTest, MissingMembersKeepDefaultsAndUnknownNamesAreSkipped) {
  // Written before "Ad" existed, by a writer that knew a member this one does not.
  SaveData d;
  // Legacy holds nested values and sits between known members, so the reader has to step over all
  // of it to reach Stages and Analytics.
  const JsonReadResult r = SaveDataJson::Read(
      R"({"Game":{"Coin":42,"Legacy":{"x":[1,2]},"Stages":[{"StageNo":9}],"Analytics":{"FirstRunTicks":5}}})",
      d);
  ASSERT_TRUE(r.parsed);
  EXPECT_TRUE(r.issues.empty());
  // The skipped member is reported once by its path, not once for each value inside it, and it
  // does not count as an issue.
  ASSERT_EQ(r.unknown.size(), 1u);
  EXPECT_EQ(r.unknown[0].path, "Game.Legacy");
  EXPECT_EQ(d.Game.Coin, 42);
  EXPECT_EQ(d.Game.Ad.InterstitialCount, 0);
  EXPECT_TRUE(d.Config.IsSe);
  EXPECT_EQ(d.Game.Round, 1);
  ASSERT_EQ(d.Game.Stages.size(), 1u);
  EXPECT_EQ(d.Game.Stages[0].StageNo, 9);
  // A list entry with members missing is kept, and the gaps take that entry's own defaults.
  EXPECT_EQ(d.Game.Stages[0].Mode, GameMode::Default);
  EXPECT_EQ(d.Game.Skin.NextCostumeNo, -1);
  EXPECT_EQ(d.Game.Analytics.FirstRunTicks, 5);
}

// One bad member must cost only itself. The numeric rows include values one step outside the
// range: 2147483648 and -2147483649 for 32 bits, 9223372036854775808 for 64.
TEST(SaveDataJsonTest, WrongTypesAndOutOfRangeValuesKeepTheirDefaults) {
  struct Case {
    const char* game;  // members of "Game"
    const char* path;  // the member reported
  };
  const Case cases[] = {
      {R"("Coin":"lots")", "Game.Coin"},
      {R"("Coin":2147483648)", "Game.Coin"},
      {R"("Coin":-2147483649)", "Game.Coin"},
      {R"("Coin":99999999999999999999999)", "Game.Coin"},
      {R"("Coin":1.5)", "Game.Coin"},
      {R"("Coin":true)", "Game.Coin"},
      {R"("Ad":null)", "Game.Ad"},
      {R"("Ad":{"RandomGetTick":9223372036854775808})", "Game.Ad.RandomGetTick"},
      {R"("Guid":17)", "Game.Guid"},
      {R"("Stages":{})", "Game.Stages"},
      {R"("Stages":[5])", "Game.Stages[0]"},
      {R"("Skin":{"Unlocks":[{"No":"3"}]})", "Game.Skin.Unlocks[0].No"},
      {R"("Analytics":{"FirstRunTicks":"soon"})", "Game.Analytics.FirstRunTicks"},
      {R"("PlayingMode":[])", "Game.PlayingMode"},
  };
  for (const Case& c : cases) {
    SaveData d;
    // The prefix leaves "Game" open for the case's member and the suffix closes both objects,
    // giving for example {"Config":{"IsSe":false},"Game":{"Round":7,"Coin":"lots"}}.
    const std::string text = std::string(R"({"Config":{"IsSe":false},"Game":{"Round":7,)") + c.game + "}}";
    const JsonReadResult r = SaveDataJson::Read(text, d);
    ASSERT_TRUE(r.parsed) << c.game;
    // Exactly one issue, so a bad value deep inside is not reported again for the objects around
    // it.
    ASSERT_EQ(r.issues.size(), 1u) << c.game;
    EXPECT_EQ(r.issues[0].path, c.path) << c.game;
    // The bad member is at its default; its neighbours still load.
    EXPECT_EQ(d.Game.Coin, 0) << c.game;
    EXPECT_EQ(d.Game.Ad.RandomGetTick, 0) << c.game;
    EXPECT_FALSE(d.Game.Analytics.FirstRunTicks) << c.game;
    // 7 and a false IsSe both differ from the defaults 1 and true, so these two checks prove that
    // the neighbours were really read.
    EXPECT_EQ(d.Game.Round, 7) << c.game;
    EXPECT_FALSE(d.Config.IsSe) << c.game;
  }
}

TEST(SaveDataJsonTest, AcceptedValueForms) {
  SaveData d;
  // Forms that look odd but are valid: 5.0 counts as a whole number while 1.5 does not, and null
  // is accepted for Guid and FirstRunTicks though it is an issue for "Ad".
  const JsonReadResult r = SaveDataJson::Read(
      R"({"Game":{"Coin":5.0,"Guid":null,"Ad":{"RandomGetTick":9223372036854775807},"PlayingMode":-1,)"
      R"("Analytics":{"FirstRunTicks":null}}})",
      d);
  ASSERT_TRUE(r.parsed);
  EXPECT_TRUE(r.issues.empty());
  EXPECT_EQ(d.Game.Coin, 5);
  EXPECT_EQ(d.Game.Guid, "");
  // The largest 64-bit value is still accepted; one more is refused in the test above.
  EXPECT_EQ(d.Game.Ad.RandomGetTick, INT64_MAX);
  EXPECT_EQ(d.Game.PlayingMode, GameMode::Undefined);
  EXPECT_FALSE(d.Game.Analytics.FirstRunTicks);
}

TEST(SaveDataJsonTest, TextsThatAreNotARecordAreRefusedWithoutTouchingIt) {
  // Balanced brackets 100000 levels deep; a reader that recursed without a limit could run out of
  // stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The others are empty or cut-off text, an array where an object is needed, a number too large
  // for a double, and a byte that is never valid in UTF-8.
  for (const std::string& text :
       {std::string(""), std::string("{\"Game\":"), std::string("[1,2]"),
        std::string("{\"Game\":{\"Coin\":1e400}}"), std::string("{\"a\":\"\xFF\"}"), deep}) {
    SaveData d;
    // 77 is not the default, so a record that was reset or partly filled before the refusal would
    // show.
    d.Game.Coin = 77;
    const JsonReadResult r = SaveDataJson::Read(text, d);
    EXPECT_FALSE(r.parsed) << text.substr(0, 40);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(d.Game.Coin, 77);
  }
}
