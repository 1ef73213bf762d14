/*
 * Builds a sample scene that puts the UI widgets on one canvas, with a live 3D preview among them.
 * The preview camera draws a turning heart into a texture, and a raw image on the canvas shows
 * that texture. The small helpers stack: Rect makes a placed object, Panel and Label add an image
 * or text to one, and MakeButton combines both. Build runs straight through, and afterwards only
 * the Turntable component does work of its own here, each frame.
 */
#include "app/UIDemo.h"

#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIRenderGraphics.h"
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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Frostline {

using namespace Engine;

namespace {

// Spins the 3D object shown in the preview and keeps its render texture alive.
class Turntable : public Behaviour {
 public:
  // Build's own pointer ends when Build returns, and the raw image gets only a handle made from
  // the bare pointer. This member therefore has to hold the texture for as long as it is shown.
  std::shared_ptr<RenderTexture> target;

 protected:
  // The rates are per second and scaled by the frame time, so the speed does not depend on the
  // frame rate: a 0.1 s frame turns y by 7.
  void Update() override { transform()->Rotate(Vector3(20.0f, 70.0f, 0.0f) * Time::deltaTime()); }
};

// With both anchors at one point, size is the rectangle's real size. With anchors apart it is
// added to the stretch between them, so a negative width leaves a margin.
RectTransform* Rect(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                    Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
  auto* go = GameObject::CreateWithTransform<RectTransform>(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Image* Panel(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color c) {
  auto* img = Rect(name, parent, anchor, anchor, pos, size)->gameObject()->AddComponent<Image>();
  img->color = c;
  return img;
}

Text* Label(GameObject* parent, const std::string& s, float size, Color c,
            TextAnchor align = TextAnchor::MiddleCenter) {
  // Anchored to all four edges with no extra size, the label covers its parent, and the alignment
  // alone decides where the text sits.
  RectTransform* rt = Rect("Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->color = c;
  t->alignment = align;
  return t;
}

void MakeButton(GameObject* parent, const char* caption, Vector2 pos, Color c) {
  // Anchored to the middle of the parent's bottom edge. At y 90 and 90 high, a button spans 45 to
  // 135 above that edge; at x -140 and 140, two buttons 240 wide leave a gap of 40 between them.
  Image* img = Panel("Button", parent, {0.5f, 0}, pos, {240, 90}, c);
  img->gameObject()->AddComponent<Button>();
  Text* t = Label(img->gameObject(), caption, 40, Color::White());
  auto* o = t->gameObject()->AddComponent<Outline>();
  o->effectColor = Color(0, 0, 0, 0.6f);
  o->effectDistance = {2, -2};
}

}  // namespace

// Creates new objects on each call and looks for none from before, so a second call would add a
// second set.
void UIDemo::Build() {
  // A 3D object rendered into a texture the UI shows.
  auto preview = std::make_shared<RenderTexture>(256, 256);
  GameObject* camGo = GameObject::Create("Preview Camera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::FromHex(0x24344f);
  cam->targetTexture = preview;
  // The heart is given no position, so it is the camera that is moved back along z to get it in
  // view.
  camGo->transform()->SetPosition({0, 0, -2.4f});
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->intensity = 0.9f;
  sun->transform()->SetEulerAngles({40, -30, 0});
  GameObject* heart = GameObject::Create("Heart");
  heart->AddComponent<MeshFilter>()->SetMesh(ProceduralMesh::Heart());
  auto* r = heart->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(Material::Create("Shaders/Lit"));
  // Reaches the material through the renderer, so the material has to be assigned first.
  r->sharedMaterial()->SetColor(Color::FromHex(0xff5a7a));
  heart->AddComponent<Turntable>()->target = preview;

  // The screen's own background camera.
  GameObject* screenCam = GameObject::Create("Main Camera");
  auto* main = screenCam->AddComponent<Camera>();
  main->clearFlags = CameraClearFlags::SolidColor;
  main->backgroundColor = Color::FromHex(0x9fd3ee);
  // An empty mask draws no objects, so this camera only fills the background and the heart does
  // not show up behind the UI.
  main->cullingMask = 0;
  main->depth = -1;

  GameObject* canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;

  // Title bar anchored to the top edge.
  RectTransform* bar = Rect("Title", canvas, {0, 1}, {1, 1}, {0, 0}, {0, 140}, {0.5f, 1});
  bar->gameObject()->AddComponent<Image>()->color = Color(0.08f, 0.12f, 0.22f, 0.85f);
  Text* title = Label(bar->gameObject(), "Frostline \xE6\xBA\x9C\xE5\x86\xB0", 64, Color::White());
  auto* outline = title->gameObject()->AddComponent<Outline>();
  outline->effectColor = Color::FromHex(0x2a78c8);
  outline->effectDistance = {3, -3};

  // Preview window with a caption.
  Image* frame = Panel("Frame", canvas, {0.5f, 0.5f}, {0, 200}, {420, 460}, Color(1, 1, 1, 0.9f));
  // The picture is inset by 20 at the top and, being 380 wide in a 420 frame, by 20 at each side.
  // That leaves 460 - 20 - 380 = 60 below it for the caption.
  auto* raw = Rect("Preview", frame->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {380, 380}, {0.5f, 1})
                  ->gameObject()
                  ->AddComponent<RawImage>();
  raw->textureHandle = UIRenderGraphics::Handle(preview.get());
  Text* caption = Label(frame->gameObject(), "New costume!  \xE6\x96\xB0\xE6\x9C\x8D\xE8\xA3\x85", 32,
                        Color::FromHex(0x24344f), TextAnchor::LowerCenter);
  dynamic_cast<RectTransform*>(caption->transform())->anchoredPosition = {0, 12};

  // Pose slider.
  RectTransform* track = Rect("Slider", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {460, 24});
  track->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.35f);
  // The fill has no width of its own: both x anchors are 0 and so is its size. Its length is left
  // to the slider.
  RectTransform* fill = Rect("Fill", track->gameObject(), {0, 0}, {0, 1}, {0, 0}, {0, 0});
  fill->gameObject()->AddComponent<Image>()->color = Color::FromHex(0xffc43d);
  RectTransform* handle = Rect("Handle", track->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56});
  handle->gameObject()->AddComponent<Image>()->color = Color::White();
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  // Set after the fill and handle are attached, so the slider already knows the parts that show
  // the value. At 0.65 on a track 460 wide, that is 299 units along.
  slider->SetValueWithoutNotify(0.65f);

  // A scrolling row of cards, clipped by its viewport, half faded by a group.
  RectTransform* view = Rect("Scroll", canvas, {0, 0.5f}, {1, 0.5f}, {0, -260}, {-40, 170});
  view->gameObject()->AddComponent<Image>()->color = Color(1, 1, 1, 0.25f);
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = Rect("Content", view->gameObject(), {0, 0}, {0, 1}, {0, 0}, {1200, 0}, {0, 0.5f});
  auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 16;
  row->padding.left = 16;
  // Cards 140 high in a row 170 high leave 30, so 15 on top centres them.
  row->padding.top = 15;
  const Color cards[] = {Color::FromHex(0xff7a7a), Color::FromHex(0xffc43d), Color::FromHex(0x7ad67a),
                         Color::FromHex(0x5ab0ff), Color::FromHex(0xb58cff), Color::FromHex(0xff8cd9),
                         Color::FromHex(0x7a7aff), Color::FromHex(0x3dd6c4)};
  int n = 0;
  for (const Color& c : cards) {
    Image* card = Panel("Card", content->gameObject(), {0, 1}, {0, 0}, {140, 140}, c);
    // n is raised only in the label line below, so 3 here is the fourth card, the one labelled 4.
    // The group sits on the card and fades its label with it.
    if (n == 3) card->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.4f;
    Label(card->gameObject(), Format("{0}", ++n), 56, Color::White());
  }
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;

  // Two buttons along the bottom.
  MakeButton(canvas, "Play", {-140, 90}, Color::FromHex(0x2a9d5c));
  MakeButton(canvas, "\xE5\x95\x86\xE5\xBA\x97", {140, 90}, Color::FromHex(0xc8542a));
}

}  // namespace Frostline
