// Field reflection: every field type read from content and written back, value errors naming their
// field, type names, and field types added from outside.
#include <gtest/gtest.h>

#include "AssetTestTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "support/WorldFixture.h"

using namespace Engine;
using FrostlineTest::Assets::AllFields;
using FrostlineTest::Assets::Pose;

namespace {

// Drives the record reader and writer directly on one struct that holds the field types, without a
// prefab or a content store.
class FieldReflectionTest : public FrostlineTest::WorldFixture {
 protected:
  bool Read(const Json& j, AllFields& out) {
    // File, object and field make up the start of each message, "f.prefab: Obj: T". The reader
    // adds the inner name to the field as it goes down, which gives T.R.Y or T.LR[1].X.
    ReadContext ctx;
    ctx.errors = &errors;
    ctx.file = "f.prefab";
    ctx.objectPath = "Obj";
    ctx.field = "T";
    return detail::ReadRecord(TypeInfoOf<AllFields>(), &out, j, ctx);
  }
  Json Write(const AllFields& v) { return detail::WriteRecord(TypeInfoOf<AllFields>(), &v, WriteContext{}); }
  // Shared by all reads of a test and never emptied by Read, so a test that counts errors has to
  // clear it first.
  ContentErrors errors;
};

TEST_F(FieldReflectionTest, EveryFieldTypeRoundTrips) {
  errors.SetLogging(false);
  // Most integers sit at a limit of their type, where a wrong width or sign would show. I64 is
  // simply too large for 32 bits, and V3 leaves out y on purpose.
  const Json in = Json::parse(R"({
    "B": true, "I8": -128, "U8": 255, "I16": -32768, "U16": 65535, "I32": -2147483648,
    "U32": 4294967295, "I64": -9000000000, "U64": 18446744073709551615, "F": 1.5, "D": 0.1,
    "S": "snow", "E": "B", "V2": [1, 2], "V3": {"x": 1, "z": 3}, "V4": [1, 2, 3, 4], "VI": [3, -4],
    "Q": [10, 20, 30], "C": "#FF000080", "M": ["Coin", "Body"], "R": {"X": 5, "Label": "in"},
    "L": [1, 2, 3], "A": [0.5, 1.5, 2.5], "LR": [{"X": 1}, {"Label": "two"}], "LE": ["A", 2, "None"],
    "LB": [true, false, true]
  })");
  AllFields a;
  ASSERT_TRUE(Read(in, a)) << errors.ToString();
  EXPECT_TRUE(a.B);
  EXPECT_EQ(a.I8, -128);
  EXPECT_EQ(a.U8, 255);
  EXPECT_EQ(a.I16, -32768);
  EXPECT_EQ(a.U16, 65535);
  EXPECT_EQ(a.I32, INT32_MIN);
  EXPECT_EQ(a.U32, UINT32_MAX);
  EXPECT_EQ(a.I64, -9000000000LL);
  EXPECT_EQ(a.U64, UINT64_MAX);
  EXPECT_FLOAT_EQ(a.F, 1.5f);
  EXPECT_DOUBLE_EQ(a.D, 0.1);
  EXPECT_EQ(a.S, "snow");
  EXPECT_EQ(a.E, Pose::B);
  EXPECT_EQ(a.V2, Vector2(1, 2));
  // The missing y keeps its default of 0; leaving out a component is no error, while an unknown
  // one is.
  EXPECT_EQ(a.V3, Vector3(1, 0, 3));
  EXPECT_EQ(a.V4, Vector4(1, 2, 3, 4));
  EXPECT_EQ(a.VI, Vector2Int(3, -4));
  // The angles are turned into a quaternion and back, so they are compared with a tolerance.
  const Vector3 e = Quat::ToEuler(a.Q);
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  // The last two hex digits are the alpha: 80 in hex is 128.
  EXPECT_EQ(a.C, Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(a.M.value, (1u << LayerMask::NameToLayer("Coin")) | (1u << LayerMask::NameToLayer("Body")));
  EXPECT_EQ(a.R.X, 5);
  EXPECT_EQ(a.R.Label, "in");
  EXPECT_EQ(a.L, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.A, (std::array<float, 3>{0.5f, 1.5f, 2.5f}));
  ASSERT_EQ(a.LR.size(), 2u);
  EXPECT_EQ(a.LR[0].X, 1);
  EXPECT_EQ(a.LR[1].Label, "two");
  // Enum lists take names and numbers side by side. The bare 2 becomes Pose::C, which is not its
  // position in the member list that errors print (None, A, B, C, Max), where counting from 0
  // would give B.
  EXPECT_EQ(a.LE, (std::vector<Pose>{Pose::A, Pose::C, Pose::None}));
  // std::vector<bool> packs its elements and cannot hand out a plain bool reference, so it needs a
  // case apart from the other lists.
  EXPECT_EQ(a.LB, (std::vector<bool>{true, false, true}));

  // Written out and read back, every value survives; the second write is identical to the first.
  const Json once = Write(a);
  EXPECT_EQ(once["E"], "B");
  // The content said Coin, then Body. The mask keeps only bits, so the order is lost and the
  // writer uses its own. That is why the two writes are compared with each other and not with the
  // input.
  EXPECT_EQ(once["M"], Json::array({"Body", "Coin"}));
  AllFields b;
  ASSERT_TRUE(Read(once, b)) << errors.ToString();
  Json twice = Write(b);
  // Q is left out because its conversion to angles and back need not be exact; it is checked on
  // its own after the loop.
  for (const char* exact : {"B",  "I8", "U8", "I16", "U16", "I32", "U32", "I64", "U64", "F",  "D",  "S", "E",
                            "V2", "V3", "V4", "VI",  "C",   "M",   "R",   "L",   "A",   "LR", "LE", "LB"}) {
    EXPECT_EQ(once[exact], twice[exact]) << exact;
  }
  // For unit quaternions a dot product of 1 means the same rotation, here within rounding.
  EXPECT_NEAR(glm::dot(a.Q, b.Q), 1.0f, 1e-5f);
}

TEST_F(FieldReflectionTest, WrongValuesNameFileObjectAndField) {
  errors.SetLogging(false);
  struct Case {
    const char* json;
    const char* expected;  // the whole message
  };
  // Messages are compared whole. In the LR case the empty first record is valid, so the only error
  // belongs to index 1, counted from 0.
  const Case cases[] = {
      {R"({"I8": 300})", "f.prefab: Obj: T.I8: 300 is out of range for a 8-bit signed integer"},
      {R"({"U8": -1})", "f.prefab: Obj: T.U8: -1 is out of range for a 8-bit unsigned integer"},
      {R"({"I32": 1.5})", "f.prefab: Obj: T.I32: expected an integer, got 1.5"},
      {R"({"B": 1})", "f.prefab: Obj: T.B: expected true or false, got an integer"},
      {R"({"F": "x"})", "f.prefab: Obj: T.F: expected a number, got a string"},
      {R"({"S": 3})", "f.prefab: Obj: T.S: expected a string, got an integer"},
      {R"({"E": "D"})",
       "f.prefab: Obj: T.E: 'D' is not a member of FrostlineTest.Assets.Pose (None, A, B, C, Max)"},
      {R"({"V3": [1, 2]})", "f.prefab: Obj: T.V3: expected 3 numbers, got 2"},
      {R"({"V2": {"q": 1}})", "f.prefab: Obj: T.V2: unknown component 'q'"},
      {R"({"A": [1, 2]})", "f.prefab: Obj: T.A: expected 3 elements, got 2"},
      {R"({"C": "#12"})", "f.prefab: Obj: T.C: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12\""},
      {R"({"M": ["Nope"]})", "f.prefab: Obj: T.M: unknown layer 'Nope'"},
      {R"({"R": {"Y": 1}})", "f.prefab: Obj: T.R.Y: unknown field 'Y'"},
      {R"({"LR": [{}, {"X": "a"}]})", "f.prefab: Obj: T.LR[1].X: expected an integer, got a string"},
      {R"({"L": 4})", "f.prefab: Obj: T.L: expected a list, got an integer"},
      {R"({"Nope": 4})", "f.prefab: Obj: T.Nope: unknown field 'Nope'"},
  };
  for (const Case& c : cases) {
    // Errors add up over reads, so without this the count of 1 would fail from the second case on.
    errors.Clear();
    AllFields a;
    EXPECT_FALSE(Read(Json::parse(c.json), a)) << c.json;
    // Stops the test before the list is indexed, in case it is empty.
    ASSERT_EQ(errors.count(), 1u) << c.json;
    EXPECT_EQ(errors.list()[0].ToString(), c.expected);
  }
}

TEST_F(FieldReflectionTest, ContentNamesMapToCppNames) {
  // Scope marks become dots, except that Engine types lose their namespace and any leading "::".
  // In the other direction, a name without a dot is placed back in Engine.
  EXPECT_EQ(TypeRegistry::ContentName("Frostline::App::Game::Gimmick::Money"),
            "Frostline.App.Game.Gimmick.Money");
  EXPECT_EQ(TypeRegistry::ContentName("::Engine::BoxCollider"), "BoxCollider");
  EXPECT_EQ(TypeRegistry::CppName("Frostline.App.Game.Gimmick.Money"),
            "Frostline::App::Game::Gimmick::Money");
  EXPECT_EQ(TypeRegistry::CppName("BoxCollider"), "Engine::BoxCollider");

  auto probe = TypeRegistry::CreateComponent("FrostlineTest.Assets.Probe");
  ASSERT_NE(probe, nullptr);
  EXPECT_NE(dynamic_cast<FrostlineTest::Assets::Probe*>(probe.get()), nullptr);
  // The type is known, but each create function makes only its own kind and gives null for the
  // other.
  EXPECT_EQ(TypeRegistry::CreateComponent("FrostlineTest.Assets.Tuning"), nullptr);  // a data asset
  EXPECT_NE(TypeRegistry::CreateDataAsset("FrostlineTest.Assets.Tuning"), nullptr);
  EXPECT_NE(TypeRegistry::Find("Transform"), nullptr);

  // A derived class keeps its base's fields and adds its own.
  const TypeInfo* derived = TypeRegistry::Find("FrostlineTest.Assets.DerivedProbe");
  ASSERT_NE(derived, nullptr);
  EXPECT_NE(derived->FindField("_Tag"), nullptr);
  EXPECT_NE(derived->FindField("_Extra"), nullptr);
  // The base must stay as it was: adding _Extra to the derived type may not leak into Probe.
  EXPECT_EQ(TypeRegistry::Find("FrostlineTest.Assets.Probe")->FindField("_Extra"), nullptr);
}

struct Curve {
  std::vector<float> keys;
};
// Lists a field whose type has no reader yet. The type is looked up when a record is read, so this
// same struct fails before registration and works after it.
struct WithCurve {
  Curve Shape;
  FL_FIELDS(Shape)
};

TEST_F(FieldReflectionTest, LeafTypesRegisteredFromOutside) {
  errors.SetLogging(false);
  ReadContext ctx;
  ctx.errors = &errors;
  ctx.field = "W";
  WithCurve w;
  // Before registration the type is reported, not silently skipped.
  EXPECT_FALSE(detail::ReadRecord(TypeInfoOf<WithCurve>(), &w, Json::parse(R"({"Shape": [1, 2]})"), ctx));
  EXPECT_NE(errors.ToString().find("W.Shape: field type"), std::string::npos);
  // Takes a reader and a writer for the type. It has to come after the failing read above, since
  // from here on Curve is known. The reader returns what Fail gives, so a bad value both records
  // its error and fails the read.
  FieldTypes::Register<Curve>(
      [](const Json& j, Curve& c, ReadContext& rc) {
        if (!j.is_array()) return rc.Fail("expected keys");
        c.keys = j.get<std::vector<float>>();
        return true;
      },
      [](const Curve& c, const WriteContext&) { return Json(c.keys); });
  EXPECT_TRUE(detail::ReadRecord(TypeInfoOf<WithCurve>(), &w, Json::parse(R"({"Shape": [1, 2]})"), ctx));
  EXPECT_EQ(w.Shape.keys, (std::vector<float>{1, 2}));
  // The registered writer is used for the field inside the record, so Shape comes out as the plain
  // list it was read from.
  EXPECT_EQ(detail::WriteRecord(TypeInfoOf<WithCurve>(), &w, WriteContext{})["Shape"],
            Json::array({1.0, 2.0}));
}

}  // namespace
