// The UI toolkit in content: rect-transform values ("Transform": {"Rect": {...}}), the canvas,
// graphics, groups, widgets and layout with their serialized fields.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Reading enum text needs the enumerator names, which C++ can't list by itself, so an enumerator
// added in a header must be added to its line here too.
FL_ENUM(Engine::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera)
FL_ENUM(Engine::Image::Type, Simple, Sliced)
FL_ENUM(Engine::CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
FL_ENUM(Engine::CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Letterbox)
FL_ENUM(Engine::Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)
FL_ENUM(Engine::Scrollbar::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)
FL_ENUM(Engine::ScrollRect::MovementType, Unrestricted, Elastic, Clamped)

namespace Engine {

namespace {

// Adds the fields that T inherits from Graphic to the builder of T. T must derive from Graphic,
// because the pointers to Graphic members are applied to a T. Image, RawImage and Text call this
// first and then add their own fields, so a new shared graphic field belongs here.
template <class T>
void GraphicFields(TypeBuilder<T>& b) {
  b.Field("color", &Graphic::color);
  b.Field("raycastTarget", &Graphic::raycastTarget);
}

// Does for Selectable what GraphicFields does for Graphic: Button, Slider and Scrollbar share
// these three keys. A widget that leaves out this call can't have its interactable state, colors
// or target graphic set from content.
template <class T>
void SelectableFields(TypeBuilder<T>& b) {
  b.Field("interactable", &Selectable::interactable);
  b.Field("colors", &Selectable::colors);
  b.Field("targetGraphic", &Selectable::targetGraphic);
}

// Rect transforms don't go through RegisterComponent. They get a handler with two steps: one makes
// the object, the other fills it from JSON using a field table built here.
bool RegisterRectTransform() {
  // The rect's own values; the layout pass derives the local position from them.
  static TypeInfo rect = [] {
    // Filled by hand and returned from a lambda that runs once, when the static is initialized.
    // The static must outlive this function, because the apply lambda below reads it whenever
    // content is loaded, long after registration.
    TypeInfo info;
    info.name = "RectTransform";
    info.type = std::type_index(typeid(RectTransform));
    TypeBuilder<RectTransform> b(info);
    b.Field("anchorMin", &RectTransform::anchorMin);
    b.Field("anchorMax", &RectTransform::anchorMax);
    b.Field("pivot", &RectTransform::pivot);
    b.Field("anchoredPosition", &RectTransform::anchoredPosition);
    b.Field("sizeDelta", &RectTransform::sizeDelta);
    return info;
  }();
  RectTransformHandler h;
  // The conversion is spelled out so that the lambda returns a pointer to the base type. The
  // caller owns the new object, which holds its constructor's values until apply runs on it.
  h.create = [] { return std::unique_ptr<Transform>(std::make_unique<RectTransform>()); };
  h.apply = [](Transform& t, const Json& j, ReadContext& ctx) {
    // The handler is handed a plain Transform reference, so the real type is checked here. An
    // object of another type is reported through the context and none of its fields are touched.
    auto* rt = dynamic_cast<RectTransform*>(&t);
    if (!rt) return ctx.Fail("not a rect transform");
    return detail::ReadRecord(rect, rt, j, ctx);
  };
  RectTransformHandler::Set(std::move(h));
  return true;
}

// Registers two value records and then the components. Each key string is the name looked up in
// content files, so renaming one breaks existing content even if the C++ member keeps its name.
bool Register() {
  // A record is a value stored inside another object's field, unlike the components below, which
  // are attached to game objects.
  RegisterRecord<ColorBlock>("ColorBlock", [](auto& b, TypeInfo&) {
    b.Field("normalColor", &ColorBlock::normalColor);
    b.Field("highlightedColor", &ColorBlock::highlightedColor);
    b.Field("pressedColor", &ColorBlock::pressedColor);
    b.Field("disabledColor", &ColorBlock::disabledColor);
    b.Field("colorMultiplier", &ColorBlock::colorMultiplier);
  });
  RegisterRecord<RectOffset>("RectOffset", [](auto& b, TypeInfo&) {
    b.Field("left", &RectOffset::left);
    b.Field("right", &RectOffset::right);
    b.Field("top", &RectOffset::top);
    b.Field("bottom", &RectOffset::bottom);
  });
  // Canvas and CanvasScaler each have a "scaleFactor" key. They are separate members of separate
  // classes, so setting one in content does not set the other.
  RegisterComponent<Canvas>("Canvas", [](auto& b, TypeInfo&) {
    b.Field("renderMode", &Canvas::renderMode);
    b.Field("worldCamera", &Canvas::worldCamera);
    b.Field("sortingOrder", &Canvas::sortingOrder);
    b.Field("planeDistance", &Canvas::planeDistance);
    b.Field("overrideSorting", &Canvas::overrideSorting);
    b.Field("scaleFactor", &Canvas::scaleFactor);
  });
  RegisterComponent<CanvasScaler>("CanvasScaler", [](auto& b, TypeInfo&) {
    b.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    b.Field("referenceResolution", &CanvasScaler::referenceResolution);
    b.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    b.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    b.Field("scaleFactor", &CanvasScaler::scaleFactor);
  });
  RegisterComponent<CanvasGroup>("CanvasGroup", [](auto& b, TypeInfo&) {
    b.Field("alpha", &CanvasGroup::alpha);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  });
  // There are no fields to read, but the type must still be registered under its name for content
  // to be able to add it.
  RegisterComponent<RectMask2D>("RectMask2D", [](auto&, TypeInfo&) {});
  RegisterComponent<Image>("Image", [](auto& b, TypeInfo&) {
    GraphicFields(b);
    b.Field("sprite", &Image::sprite);
    b.Field("type", &Image::type);
    b.Field("border", &Image::border);
    b.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  });
  RegisterComponent<RawImage>("RawImage", [](auto& b, TypeInfo&) {
    GraphicFields(b);
    b.Field("texture", &RawImage::texture);
    b.Field("uvRect", &RawImage::uvRect);
  });
  RegisterComponent<Text>("Text", [](auto& b, TypeInfo&) {
    GraphicFields(b);
    b.Field("text", &Text::text);
    b.Field("font", &Text::font);
    b.Field("fontSize", &Text::fontSize);
    b.Field("lineSpacing", &Text::lineSpacing);
    b.Field("alignment", &Text::alignment);
  });
  RegisterComponent<Outline>("Outline", [](auto& b, TypeInfo&) {
    b.Field("effectColor", &Outline::effectColor);
    b.Field("effectDistance", &Outline::effectDistance);
  });
  // Button adds no keys of its own to the shared Selectable ones.
  RegisterComponent<Button>("Button", [](auto& b, TypeInfo&) { SelectableFields(b); });
  // The value sits behind an accessor and a setter, so it is registered as a property with two
  // functions instead of a member pointer. Loading therefore runs the setter, which is why the
  // range has to be read first: "maxValue" and "minValue" both sort before "value".
  RegisterComponent<Slider>("Slider", [](auto& b, TypeInfo&) {
    SelectableFields(b);
    b.Field("fillRect", &Slider::fillRect);
    b.Field("handleRect", &Slider::handleRect);
    b.Field("direction", &Slider::direction);
    b.Field("minValue", &Slider::minValue);
    b.Field("maxValue", &Slider::maxValue);
    b.Field("wholeNumbers", &Slider::wholeNumbers);
    // Content objects are read in key order, so "value" lands after "maxValue" and "minValue".
    b.template Property<float>(
        "value", [](const Slider& s) { return s.value(); },
        [](Slider& s, const float& v) { s.SetValueWithoutNotify(v); });
  });
  RegisterComponent<Scrollbar>("Scrollbar", [](auto& b, TypeInfo&) {
    SelectableFields(b);
    b.Field("handleRect", &Scrollbar::handleRect);
    b.Field("direction", &Scrollbar::direction);
    // The template keyword is required because the type of b is deduced. Without it the compiler
    // would parse the "<" after Property as a less-than sign.
    b.template Property<float>(
        "value", [](const Scrollbar& s) { return s.value(); },
        [](Scrollbar& s, const float& v) { s.SetValueWithoutNotify(v); });
    // In key order "size" is read before "value", whatever the order of these two calls, so
    // SetSize has already run when the value is set.
    b.template Property<float>(
        "size", [](const Scrollbar& s) { return s.size(); },
        [](Scrollbar& s, const float& v) { s.SetSize(v); });
  });
  // The two object links, "content" and "viewport", are registered beside plain settings;
  // "horizontalScrollbar" links the bar to its scroll rect.
  RegisterComponent<ScrollRect>("ScrollRect", [](auto& b, TypeInfo&) {
    b.Field("content", &ScrollRect::content);
    b.Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal);
    b.Field("vertical", &ScrollRect::vertical);
    b.Field("movementType", &ScrollRect::movementType);
    b.Field("elasticity", &ScrollRect::elasticity);
    b.Field("inertia", &ScrollRect::inertia);
    b.Field("decelerationRate", &ScrollRect::decelerationRate);
    b.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
  });
  RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](auto& b, TypeInfo&) {
    b.Field("padding", &HorizontalLayoutGroup::padding);
    b.Field("spacing", &HorizontalLayoutGroup::spacing);
    b.Field("childAlignment", &HorizontalLayoutGroup::childAlignment);
    b.Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth);
    b.Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
    b.Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth);
  });
  return true;
}

// Runs both registrations during static initialization, before main uses them.
// RegisterRectTransform must keep returning true, since && would otherwise skip Register and leave
// the other UI types unknown. Nothing reads the flag, hence maybe_unused.
[[maybe_unused]] const bool registered = RegisterRectTransform() && Register();

}  // namespace

}  // namespace Engine
