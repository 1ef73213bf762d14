// Content names and fields of the UI components, and rect transforms from "Transform": {"Rect": ...}.
#include "engine/assets/EnumRegistry.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Enumerator names for the enum fields declared below. The macros sit outside the namespace, so
// the types are fully qualified.
FL_ENUM(Engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight, Max)
FL_ENUM(Engine::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera)
FL_ENUM(Engine::CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

namespace Engine {
namespace {

// An absent member counts as success and leaves out as it was, so content needs to list only what
// differs from the defaults. The path scope makes an error name the member.
template <class T>
bool ReadMember(const Json& j, const char* name, T& out, ReadContext& ctx) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  FieldPathScope scope(ctx, std::string(".") + name);
  return FieldCodec<T>::Read(*it, out, ctx);
}

// Each read stands before && ok, so it runs even after an earlier failure and one pass reports
// every bad member. Members that read well stay in c although the result is false. Names it does
// not look up are ignored.
bool ReadColorBlock(const Json& j, ColorBlock& c, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected an object of colours");
  bool ok = ReadMember(j, "normalColor", c.normalColor, ctx);
  ok = ReadMember(j, "highlightedColor", c.highlightedColor, ctx) && ok;
  ok = ReadMember(j, "pressedColor", c.pressedColor, ctx) && ok;
  ok = ReadMember(j, "disabledColor", c.disabledColor, ctx) && ok;
  ok = ReadMember(j, "colorMultiplier", c.colorMultiplier, ctx) && ok;
  return ok;
}

// Writes all five members, defaults included, under the same names ReadColorBlock looks up; a name
// must change in both.
Json WriteColorBlock(const ColorBlock& c, const WriteContext& w) {
  return Json{{"normalColor", FieldCodec<Color>::Write(c.normalColor, w)},
              {"highlightedColor", FieldCodec<Color>::Write(c.highlightedColor, w)},
              {"pressedColor", FieldCodec<Color>::Write(c.pressedColor, w)},
              {"disabledColor", FieldCodec<Color>::Write(c.disabledColor, w)},
              {"colorMultiplier", c.colorMultiplier}};
}

// Goes by the keys present, so a misspelt one is an error rather than silently ignored, and values
// not named stay as they are. Members are set as they are read, and the rect is not laid out here.
bool ApplyRect(Transform& t, const Json& rect, ReadContext& ctx) {
  auto* rt = dynamic_cast<RectTransform*>(&t);
  if (!rt) return ctx.Fail("not a rect transform");
  if (!rect.is_object()) return ctx.Fail("expected an object of rect values");
  bool ok = true;
  for (auto it = rect.begin(); it != rect.end(); ++it) {
    const std::string& k = it.key();
    Vector2* slot = k == "anchorMin"          ? &rt->anchorMin
                    : k == "anchorMax"        ? &rt->anchorMax
                    : k == "pivot"            ? &rt->pivot
                    : k == "anchoredPosition" ? &rt->anchoredPosition
                    : k == "sizeDelta"        ? &rt->sizeDelta
                                              : nullptr;
    FieldPathScope scope(ctx, "Rect." + k);
    if (!slot) {
      // Carries on after the error so that later keys are still read and reported.
      ok = ctx.Fail("unknown rect value (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)") && ok;
      continue;
    }
    ok = FieldCodec<Vector2>::Read(*it, *slot, ctx) && ok;
  }
  return ok;
}

// The builder fills the type info through a reference, so declare must finish before info is moved
// into the registry. The lambdas below take auto& because the builder type differs for each T.
template <class T, class F>
bool Add(const char* name, F&& declare) {
  auto info = TypeRegistry::Make<T>(name);
  TypeBuilder<T> b(*info);
  declare(b);
  return TypeRegistry::Add(std::move(info));
}

// Shared by Image, Text and Label; a template so that each builder gets the fields for its own
// type.
template <class T>
void GraphicFields(TypeBuilder<T>& b) {
  b.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
}

template <class T>
void TextFields(TypeBuilder<T>& b) {
  GraphicFields(b);
  b.Field("text", &T::text)
      .Field("font", &T::font)
      .Field("fontSize", &T::fontSize)
      .Field("lineSpacing", &T::lineSpacing)
      .Field("alignment", &T::alignment);
}

// Initialising this variable runs the registrations during static initialisation; its value is
// never read. The strings are the names content uses, so changing one breaks existing content,
// while renaming a C++ member does not.
[[maybe_unused]] const bool registered = [] {
  FieldTypes::Register<ColorBlock>(ReadColorBlock, WriteColorBlock);
  // The factory makes the RectTransform that the cast in ApplyRect expects.
  RectTransformHandler::Set(RectTransformHandler{
      [] { return std::unique_ptr<Transform>(std::make_unique<RectTransform>()); }, ApplyRect});
  Add<Canvas>("Canvas", [](auto& b) {
    b.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor);
  });
  Add<CanvasScaler>("CanvasScaler", [](auto& b) {
    b.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
  });
  Add<CanvasGroup>("CanvasGroup", [](auto& b) {
    b.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  });
  Add<Image>("Image", [](auto& b) {
    GraphicFields(b);
    b.Field("sprite", &Image::sprite);
  });
  Add<Text>("Text", [](auto& b) { TextFields(b); });
  // Declares the text fields again through the template; they are not taken over from the Text
  // registration above.
  Add<Label>("Label", [](auto& b) {
    TextFields(b);
    b.Field("material", &Label::material)
        .Field("outlineColor", &Label::outlineColor)
        .Field("outlineDistance", &Label::outlineDistance);
  });
  Add<Button>("Button", [](auto& b) {
    b.Field("interactable", &Button::interactable).Field("colors", &Button::colors);
  });
  Add<Outline>("Outline", [](auto& b) {
    b.Field("effectColor", &Outline::effectColor).Field("effectDistance", &Outline::effectDistance);
  });
  return true;
}();

}  // namespace
}  // namespace Engine
