// Registration of the engine's own content types and asset kinds.
#include "engine/assets/ContentStore.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// If Parse returns null, the error text is left alone, and ContentStore::LoadFile puts in a
// general message when it is empty.
std::shared_ptr<Prefab> LoadPrefab(const AssetSource& src, std::string& error) {
  Json doc;
  if (!ContentStore::ReadJsonFile(src.path, doc, error)) {
    error = src.file + ": " + error;
    return nullptr;
  }
  return Prefab::Parse(doc, src.file, src.store, src.errors);
}

// Checks the outer shape, finds the registered type by its name, creates an empty object and fills
// it from "Fields". Shape and type problems stop the load, while problems inside the fields are
// only recorded.
std::shared_ptr<DataAsset> LoadDataAsset(const AssetSource& src, std::string& error) {
  Json doc;
  if (!ContentStore::ReadJsonFile(src.path, doc, error)) {
    error = src.file + ": " + error;
    return nullptr;
  }
  if (!doc.is_object() || !doc.contains("Type") || !doc["Type"].is_string()) {
    error = src.file + ": a data asset is written {\"Type\": \"Full.Type.Name\", \"Fields\": {...}}";
    return nullptr;
  }
  const std::string typeName = doc["Type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type || type->kind != TypeKind::DataAsset || !type->createDataAsset) {
    error = src.file + ": Type: " +
            (type ? "'" + typeName + "' is not a data asset" : "unknown type '" + typeName + "'");
    // Recorded as well as returned, so the error list can name the "Type" field; the returned text
    // only goes back to whoever asked for the asset.
    src.errors.Add(src.file, "", "Type",
                   type ? "'" + typeName + "' is not a data asset" : "unknown type '" + typeName + "'");
    return nullptr;
  }
  std::shared_ptr<DataAsset> asset = type->createDataAsset();
  asset->SetKey(src.key);
  // An extra top-level key is reported, but the asset still loads.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "Type" && it.key() != "Fields")
      src.errors.Add(src.file, "", it.key(), "unknown key (expected Type, Fields)");
  }
  if (doc.contains("Fields")) {
    ReadContext ctx;
    ctx.errors = &src.errors;
    ctx.file = src.file;
    // Field paths start with the type name: for type "Game.Costs" a bad "_Price" is reported at
    // "Game.Costs._Price".
    ctx.field = typeName;
    ctx.store = &src.store;
    // The result is not checked: errors are already in the list, and fields that are absent or
    // fail to read don't stop the asset from being returned. The cast gives the field readers a
    // pointer of the concrete type they expect.
    detail::ReadRecord(*type, type->castDataAsset(asset.get()), doc["Fields"], ctx);
  }
  return asset;
}

}  // namespace

namespace detail {
// Each ContentStore constructor calls this; the static initializer makes the body run once.
void RegisterCoreAssetKinds() {
  static const bool done = [] {
    // Scenes and prefabs share one loader and one kind, so both are cached as Prefab.
    AssetLoaders::Register<Prefab>("Prefab", {".prefab", ".scene"}, LoadPrefab);
    AssetLoaders::Register<DataAsset>("DataAsset", {".asset"}, LoadDataAsset);

    // The transform's local placement, for overrides written as a component.
    auto info = TypeRegistry::Make<Transform>("Transform");
    // The builder writes into the object that info owns, so all properties must be added before
    // info is moved into the registry.
    TypeBuilder<Transform> b(*info);
    b.Property<Vector3>(
        "Position", [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
    // Goes through the Quaternion codec, so content gives Euler degrees here, not four components.
    b.Property<Quaternion>(
        "Rotation", [](const Transform& t) { return t.localRotation(); },
        [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); });
    b.Property<Vector3>(
        "Scale", [](const Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
    TypeRegistry::Add(std::move(info));
    return true;
  }();
  (void)done;
}
}  // namespace detail

}  // namespace Engine
