// Prefabs: instantiation order, references to the copies, nested instances with overrides,
// placement, data assets through fields, and content errors.
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/core/World.h"

using namespace Engine;
using FrostlineTest::Assets::Probe;

namespace {

// Several tests here compare the whole Probe log, or expect it to be empty, so the log has to be
// empty when each test starts.
class PrefabTest : public FrostlineTest::AssetsFixture {};

// Two copies of one template are checked in the same way, each against its own tree. A reference
// left pointing into the template, or into the other copy, would fail for at least one of them.
TEST_F(PrefabTest, FieldsAndReferencesAreSetBeforeAwakeAndPointAtTheCopies) {
  auto tpl = Template("Assets/Prefabs/Probe.prefab");
  GameObject* a = Instantiate(*tpl);
  GameObject* b = Instantiate(*tpl);
  ASSERT_TRUE(a && b);
  for (GameObject* go : {a, b}) {
    Probe* root = ProbeOn(go);
    Probe* head = ProbeOn(go, "Body/Head");
    ASSERT_TRUE(root && head);
    // The root refers down to Head and Head refers back up to the root. Neither can be resolved
    // until the whole copy exists, so all its objects have to be made before the references are
    // filled in, and Awake has to wait for both.
    EXPECT_EQ(root->_Target.Get(), go->transform()->Find("Body/Head")->gameObject());
    EXPECT_EQ(root->_TargetT.Get(), go->transform()->Find("Body"));
    EXPECT_EQ(head->_Target.Get(), go);
    EXPECT_EQ(root->_Peer, head);
    ASSERT_EQ(root->_List.size(), 3u);
    EXPECT_EQ(root->_List[0].Get(), go->transform()->Find("Body")->gameObject());
    // An empty entry keeps its slot: the list still has three elements, and the root stays at
    // index 2.
    EXPECT_FALSE(root->_List[1]);
    EXPECT_EQ(root->_List[2].Get(), go);
    // This one refers to another prefab, not to an object of the copy, so it yields a template
    // with roots and not an instance.
    ASSERT_TRUE(root->_Template);
    EXPECT_EQ(root->_Template->roots().size(), 1u);
    EXPECT_EQ(root->_All.I32, 7);
    EXPECT_EQ(root->_All.R.Label, "inner");
    EXPECT_TRUE(root->awake);
    EXPECT_EQ(root->awakeTag, "probe");
    EXPECT_TRUE(root->awakeHadTarget);
    EXPECT_EQ(go->layer(), LayerMask::NameToLayer("Coin"));
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    // The angle is read back from a rotation and needs a tolerance. Position and scale come back
    // exactly as given.
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 1e-3f);
  }
  // Parent first, Awake then OnEnable per object.
  EXPECT_EQ(Probe::Log(),
            (std::vector<std::string>{"Awake Probe", "OnEnable Probe", "Awake Head", "OnEnable Head",
                                      "Awake Probe", "OnEnable Probe", "Awake Head", "OnEnable Head"}));
  // Written back, the reference is a path of the copy's own tree.
  const Json written = detail::WriteRecord(TypeInfoOf<Probe>(), ProbeOn(a), WriteContext{a, &store()});
  // The path starts with the name of the root passed in the WriteContext, here a, so it reads the
  // same for either copy.
  EXPECT_EQ(written["_Target"], Json::parse(R"({"Ref": "Probe/Body/Head"})"));
  EXPECT_EQ(written["_Peer"], Json::parse(R"({"Ref": "Probe/Body/Head"})"));
  // The empty entry is written as null in its place, so reading the list again gives the same
  // indexes.
  EXPECT_EQ(written["_List"], Json::parse(R"([{"Ref": "Probe/Body"}, null, {"Ref": "Probe"}])"));
  // An asset reference is written as its bare key, with no Ref object around it. That form is what
  // tells it from a reference to an object of the tree.
  EXPECT_EQ(written["_Template"], "Manager/Thing");
}

// Three levels are stacked: Outer instances Holder, which instances Probe under the name Inner.
// Overrides are applied from the inside out, so where two levels name the same field the outermost
// one decides, and a field that neither names keeps Probe's own value.
TEST_F(PrefabTest, OverridesApplyAtAnyDepthAndKeepWhatTheyDoNotName) {
  GameObject* outer = Instantiate(*Template("Assets/Prefabs/Outer.prefab"));
  ASSERT_TRUE(outer);
  Transform* inner = outer->transform()->Find("Holder/Inner");
  ASSERT_TRUE(inner);
  Probe* innerProbe = inner->gameObject()->GetComponent<Probe>();
  // Probe itself has 7 here, as the first test shows. Only this member of _All is replaced, and
  // its sibling R is left alone.
  EXPECT_EQ(innerProbe->_All.I32, 8);            // from Holder
  EXPECT_EQ(innerProbe->_All.R.Label, "inner");  // kept from Probe under the partial override
  EXPECT_EQ(innerProbe->_Tag, "probe");
  EXPECT_EQ(innerProbe->_Target.Get(), outer);  // a reference written in Outer, to Outer's root
  EXPECT_EQ(innerProbe->_TargetT.Get(), inner->Find("Body"));  // Probe's own reference, in this copy
  EXPECT_EQ(inner->localPosition(), Vector3(0, 0, 5));
  Transform* body = inner->Find("Body");
  // activeSelf is Body's own flag. Head below it is not switched off itself, but it is inactive
  // through its parent, so its fields are filled in while its Awake is held back.
  EXPECT_FALSE(body->gameObject()->activeSelf());
  Probe* head = ProbeOn(inner->gameObject(), "Body/Head");
  EXPECT_EQ(head->_Tag, "head-from-outer");  // Outer wins over Holder
  EXPECT_FALSE(head->awake);                 // under the inactive Body

  // The inner prefabs are instantiated by themselves after Outer was. Holder gives its own tag for
  // Head and Probe the plain one, so overrides have to act on the instance being built and leave
  // the shared templates unchanged.
  GameObject* holder = Instantiate(*Template("Assets/Prefabs/Holder.prefab"));
  EXPECT_EQ(ProbeOn(holder, "Inner/Body/Head")->_Tag, "head-from-holder");
  EXPECT_EQ(ProbeOn(Instantiate(*Template("Assets/Prefabs/Probe.prefab")), "Body/Head")->_Tag, "head");
}

TEST_F(PrefabTest, TemplatesStayLoadedWhileAPrefabThatInstancesThemDoes) {
  std::shared_ptr<Prefab> outer = store().LoadShared<Prefab>("Assets/Prefabs/Outer.prefab");
  ASSERT_TRUE(outer);
  // Held through Holder, which instances Probe: the next prefab that places them reuses them.
  EXPECT_TRUE(store().IsCached("Assets/Prefabs/Holder.prefab"));
  // Nothing in this test asks for Probe or Holder directly. They are cached only because Outer
  // keeps Holder, and Holder keeps Probe.
  EXPECT_TRUE(store().IsCached("Assets/Prefabs/Probe.prefab"));
  // This is the last owner. The cache does not keep an asset alive by itself, so dropping Outer
  // releases Holder and then Probe, with no separate purge call.
  outer.reset();
  EXPECT_FALSE(store().IsCached("Assets/Prefabs/Holder.prefab")) << "and go with it";
  EXPECT_FALSE(store().IsCached("Assets/Prefabs/Probe.prefab"));
}

// Fields and references are set when the copy is made, but Awake depends on the object being
// active in the hierarchy. The prefab's root is active itself, and only the parent holds it back.
TEST_F(PrefabTest, InstantiatingUnderAnInactiveParentDefersAwake) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* go = Instantiate(*Template("Assets/Prefabs/Probe.prefab"), parent->transform());
  ASSERT_TRUE(go);
  EXPECT_FALSE(ProbeOn(go)->awake);
  EXPECT_TRUE(Probe::Log().empty());
  // Awake runs inside this call: the checks follow directly, without stepping a frame. The
  // references must have survived the wait, which awakeHadTarget confirms.
  parent->SetActive(true);
  EXPECT_TRUE(ProbeOn(go)->awake);
  EXPECT_TRUE(ProbeOn(go)->awakeHadTarget);
  EXPECT_EQ(Probe::Log().front(), "Awake Probe");
}

// The parent sits at x = 10 with scale 2, so local and world readings of the prefab's position (1,
// 2, 3) give different places.
TEST_F(PrefabTest, PlacementUnderAParentIsLocalOrWorld) {
  auto tpl = Template("Assets/Prefabs/Probe.prefab");
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition(Vector3(10, 0, 0));
  parent->transform()->SetLocalScale(Vector3(2, 2, 2));
  // With false, the prefab's values are taken as local to the parent. The copy keeps (1, 2, 3)
  // locally and so lands at (12, 4, 6) in the world.
  GameObject* local = Instantiate(*tpl, parent->transform(), false);
  EXPECT_EQ(local->transform()->parent(), parent->transform());
  EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 3));
  // With true, the prefab's values are taken as the world pose. To stand at (1, 2, 3) under this
  // parent the local position has to become (-4.5, 1, 1.5), and that trip through the parent's
  // scale is why the checks below allow a tolerance.
  GameObject* inWorld = Instantiate(*tpl, parent->transform(), true);
  const Vector3 p = inWorld->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  // The given position replaces the prefab's own instead of being added to it. Without a parent,
  // the copy becomes part of the active scene.
  GameObject* placed = Instantiate(*tpl, Vector3(5, 6, 7), Quat::identity);
  EXPECT_EQ(placed->transform()->position(), Vector3(5, 6, 7));
  EXPECT_EQ(placed->scene(), world().activeScene());
}

TEST_F(PrefabTest, DataAssetsThroughFieldsAreSharedReadOnlyRecords) {
  GameObject* a = Instantiate(*Template("Manager/Thing"));
  GameObject* b = Instantiate(*Template("Manager/Thing"));
  ASSERT_TRUE(ProbeOn(a)->_Data);
  EXPECT_FLOAT_EQ(ProbeOn(a)->_Data->MoveSpeed, 2.5f);
  EXPECT_EQ(ProbeOn(a)->_Data->Rates, (std::vector<int>{5, 10, 30}));
  EXPECT_EQ(ProbeOn(a)->_Data->key(), "Tuning");
  // The pointers are equal, not just the contents: both instances look at one record, so a write
  // through one would show in the other.
  EXPECT_EQ(ProbeOn(a)->_Data.get(), ProbeOn(b)->_Data.get());
  EXPECT_EQ(detail::WriteRecord(TypeInfoOf<Probe>(), ProbeOn(a), WriteContext{a, &store()})["_Data"],
            "Tuning");
}

TEST_F(PrefabTest, ComponentsOfATemplateCanBeReadWithoutInstantiating) {
  auto tpl = Template("Manager/Thing");
  // Counted after the template is loaded, so the comparison further down covers only what
  // ReadComponent does.
  const size_t objects = world().objectCount();
  auto probe = tpl->ReadComponent<Probe>();
  ASSERT_TRUE(probe);
  // Asset references are filled in even without an instance, unlike references to objects.
  EXPECT_FLOAT_EQ(probe->_Data->MoveSpeed, 2.5f);
  EXPECT_EQ(tpl->ReadComponent<Probe>(), probe);  // one copy per template
  EXPECT_EQ(world().objectCount(), objects);
  EXPECT_TRUE(Probe::Log().empty());
  // This path begins with the root's own name, whereas the paths given to ProbeOn start below the
  // root.
  auto head = Template("Assets/Prefabs/Probe.prefab")->ReadComponent<Probe>("Probe/Body/Head");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->_Tag, "head");
  EXPECT_FALSE(head->_Target);  // references need an instance
  // Head's empty _Target is not reported as a content error, since it is the normal result of
  // reading without an instance.
  EXPECT_TRUE(store().errors().empty()) << store().errors().ToString();
}

TEST_F(PrefabTest, ContentErrorsNameFileObjectAndField) {
  struct Case {
    // Content of one prefab, read under the name inline.prefab.
    const char* json;
    // The complete list of messages in the order they are reported. An extra, missing or reordered
    // message fails the case.
    std::vector<std::string> expected;
  };
  // A message gives the file, the object's path and then the component and field or the key at
  // fault. An override whose path matches nothing is reported at the instance, R/Probe, while one
  // that finds the object but not the component is reported at R/Probe/Body. In the last case the
  // fault lies in the nested file, so the message starts with that file's name.
  const Case cases[] = {
      {R"({"Name": "R", "Children": [{"Name": "G", "Components": [{"Type": "Nope.Money"}]}]})",
       {"inline.prefab: R/G: Nope.Money: unknown type 'Nope.Money'"}},
      {R"({"Name": "R", "Components": [{"Type": "FrostlineTest.Assets.Probe", "Fields": {"_Pos": 1}}]})",
       {"inline.prefab: R: FrostlineTest.Assets.Probe._Pos: unknown field '_Pos' of "
        "FrostlineTest.Assets.Probe"}},
      {R"({"Name": "R", "Components": [{"Type": "FrostlineTest.Assets.Probe", "Fields": {"_Tag": 5}}]})",
       {"inline.prefab: R: FrostlineTest.Assets.Probe._Tag: expected a string, got an integer"}},
      {R"({"Name": "R", "Components": [{"Type": "FrostlineTest.Assets.Probe", "Fields": {"_Target": {"Ref": "R/X"}}}]})",
       {"inline.prefab: R: FrostlineTest.Assets.Probe._Target: unresolved reference 'R/X'"}},
      {R"({"Name": "R", "Components": [{"Type": "FrostlineTest.Assets.Probe", "Fields": {"_Data": "Nope"}}]})",
       {"inline.prefab: R: FrostlineTest.Assets.Probe._Data: unknown key 'Nope' (not under Assets/, not a "
        "built-in "
        "resource, not in catalog.json)"}},
      {R"({"Name": "R", "Components": [{"Type": "FrostlineTest.Assets.Probe", "Fields": {"_Data": "HeartSet"}}]})",
       {"inline.prefab: R: FrostlineTest.Assets.Probe._Data: 'HeartSet' is a .prefab file, not a DataAsset"}},
      {R"({"Name": "R", "Children": [{"Prefab": "Assets/Prefabs/Probe.prefab", "Overrides": [{"Path": "Body/Nose", "Active": false}]}]})",
       {"inline.prefab: R/Probe: Overrides.Path: no object 'Body/Nose' in the instance"}},
      {R"({"Name": "R", "Children": [{"Prefab": "Assets/Prefabs/Probe.prefab", "Overrides": [{"Path": "Body", "Type": "FrostlineTest.Assets.Probe"}]}]})",
       {"inline.prefab: R/Probe/Body: FrostlineTest.Assets.Probe: the object has no "
        "FrostlineTest.Assets.Probe to override"}},
      {R"({"Name": "R", "Layer": "Nope", "Tag": "Nope", "Colour": 1})",
       {"inline.prefab: R: Colour: unknown key (expected Name, Tag, Layer, Active, Transform, Components, "
        "Children, "
        "Prefab or Overrides)",
        "inline.prefab: R: Tag: unknown tag 'Nope'", "inline.prefab: R: Layer: unknown layer 'Nope'"}},
      {R"({"Name": "R", "Children": [{"Prefab": "Assets/Prefabs/Self.prefab"}]})",
       {"Assets/Prefabs/Self.prefab: Self/?: Prefab: 'Assets/Prefabs/Self.prefab' contains itself (through "
        "nested prefabs)"}},
  };
  for (const Case& c : cases) {
    // Errors pile up in the store, so without this each case would also see those of the cases
    // before it.
    store().errors().Clear();
    // Faulty content must still give a prefab: the result is dereferenced without a check, and the
    // errors are read from the store.
    auto prefab = Inline(c.json);
    // The errors are collected after this step, so those found while reading and those found while
    // instantiating both count.
    Instantiate(*prefab);
    std::vector<std::string> got;
    for (const auto& e : store().errors().list()) got.push_back(e.ToString());
    EXPECT_EQ(got, c.expected) << c.json;
  }
}

}  // namespace
