// Every screen at every window shape a player may have, in every language the game ships: no
// control on another, no label under something it does not own, nothing cut off by the screen's
// edge, every label fitting its box; and on every level, no button over what the player must see.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/input/viewport.h"
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_builder.h"
#include "engine/render/ink_bounds.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/profile/user_config.h"
#include "game/ui/choose_skin_pet_mod_ui.h"
#include "game/ui/game_view_fixture.h"
#include "game/ui/main_menu.h"
#include "game/ui/pet_mod_popup.h"
#include "game/ui/ui_manager.h"
#include "platform/services/house_ad_card.h"
#include "platform/services/house_ad_network.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

struct Shape {
  const char* name;
  int width, height;  // the window's; the game gets its viewport
};

// Portrait phones and a tablet, and two desktop windows the game sits in pillarboxed.
constexpr Shape kShapes[] = {{"phone", 1080, 1920}, {"tall", 1080, 2400},   {"narrow", 720, 1600},
                             {"tablet", 1536, 2048}, {"window", 1200, 1000}, {"wide", 1920, 1080}};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

// A box in screen pixels, y up.
struct Box {
  glm::vec2 min{0}, max{0};
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  // More than `slack` of each into the other, both ways: touching edges and anti-aliasing are fine.
  bool Overlaps(const Box& o, float slack) const {
    return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > slack &&
           std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > slack;
  }
};

Box Around(const glm::mat4& m, glm::vec2 lo, glm::vec2 hi) {
  Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (glm::vec2 c : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    const glm::vec2 p(m * glm::vec4(c, 0, 1));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

std::string PathOf(const Object* o) {
  std::string path = o->name();
  for (const Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

bool IsControl(const Object* o) {
  for (const auto& c : o->components())
    if (c->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(c.get())) return true;
  return false;
}

bool InControl(const Object* o) {
  for (; o; o = o->parent())
    if (IsControl(o)) return true;
  return false;
}

bool Owns(const Object* owner, const Object* o) {
  for (; o; o = o->parent())
    if (o == owner) return true;
  return false;
}

// What a screen shows that may not collide: its controls, labels and pictures.
struct Element {
  enum class Kind { Control, Label, Picture } kind;
  const Object* object;
  Box box;
  std::string text;  // a label's
};

const char* KindName(Element::Kind k) {
  return k == Element::Kind::Control ? "control" : k == Element::Kind::Label ? "label" : "picture";
}

std::string Describe(const Element& e) {
  std::string s = std::string(KindName(e.kind)) + " " + PathOf(e.object);
  if (!e.text.empty()) s += " \"" + e.text + "\"";
  return s;
}

// The box a label's letters take, not the rectangle it may use.
Box LabelBox(const Text& t) {
  const TextFit fit = FitText(t.text, t.Style());
  const Rect r = t.rectTransform()->rect();
  glm::vec2 centre = r.center();
  if (t.alignment == Text::Align::Left) centre.x = r.min.x + fit.extent.x * 0.5f;
  if (t.alignment == Text::Align::Right) centre.x = r.max().x - fit.extent.x * 0.5f;
  return Around(t.gameObject()->localToWorldMatrix(), centre - fit.extent * 0.5f, centre + fit.extent * 0.5f);
}

Box InkBox(const Graphic& g) {
  DrawList list;
  g.Draw(list, 1);
  const auto ink = InkBounds(list, 0, list.commands().size(), {});
  if (!ink || ink->empty()) return {};
  // The rasteriser's margin for joins and anti-aliasing is not the picture.
  return {{float(ink->x0) + 2, float(ink->y0) + 2}, {float(ink->x1) - 2, float(ink->y1) - 2}};
}

// Everything the player sees of the interface now, in drawing order, with what it says is wrong.
struct ScreenCheck {
  std::vector<std::string> faults;
  int labels = 0;

  void Run(const std::string& where) {
    Canvas::LayoutAll();
    const glm::vec2 screen(Screen::width(), Screen::height());
    const float slack = std::max(2.0f, screen.x * 0.003f);
    struct Drawn {
      const Graphic* graphic;
      Box box;
    };
    std::vector<Drawn> drawn;
    size_t cover = 0;  // what lies under a shade or an opaque backdrop is not in play
    EventSystem::ForEachGraphic([&](Graphic& g) {
      if (g.EffectiveAlpha() < 0.02f) return;
      auto* rt = g.rectTransform();
      if (!rt) return;
      Box box;
      if (auto* t = dynamic_cast<Text*>(&g)) {
        if (t->text.empty()) return;
        box = LabelBox(*t);
      } else if (auto* image = dynamic_cast<Image*>(&g); image && image->sprite.empty()) {
        const Rect r = rt->rect();
        box = Around(g.gameObject()->localToWorldMatrix(), r.min, r.max());
        const bool full = box.min.x <= 1 && box.min.y <= 1 && box.max.x >= screen.x - 1 && box.max.y >= screen.y - 1;
        if (full && g.EffectiveAlpha() >= 0.5f) cover = drawn.size();
      } else {
        box = InkBox(g);
        // A picture is fitted into its rectangle; the ink box of a path may reach past what it fills.
        if (dynamic_cast<Image*>(&g)) {
          const Rect r = rt->rect();
          const Box fit = Around(g.gameObject()->localToWorldMatrix(), r.min, r.max());
          box = {glm::max(box.min, fit.min), glm::min(box.max, fit.max)};
        }
      }
      if (!box.empty()) drawn.push_back({&g, box});
    });

    std::vector<Element> elements;
    std::set<const Object*> controls;
    for (size_t i = cover; i < drawn.size(); ++i) {
      const Graphic& g = *drawn[i].graphic;
      const Object* o = g.gameObject();
      const Box& box = drawn[i].box;
      const bool whole = box.min.x <= 1 && box.min.y <= 1 && box.max.x >= screen.x - 1 && box.max.y >= screen.y - 1;
      const bool onScreen = box.max.x > 0 && box.max.y > 0 && box.min.x < screen.x && box.min.y < screen.y;
      if (!onScreen) continue;  // parked off the screen until it slides in
      if (!whole && (box.min.x < -slack || box.min.y < -slack || box.max.x > screen.x + slack ||
                     box.max.y > screen.y + slack))
        faults.push_back(where + ": " + PathOf(o) + " is cut off by the screen edge");
      for (const Object* c = o; c; c = c->parent())
        if (IsControl(c) && controls.insert(c).second) {
          const Rect r = c->GetComponent<RectTransform>()->rect();
          elements.push_back({Element::Kind::Control, c, Around(c->localToWorldMatrix(), r.min, r.max()), {}});
        }
      if (auto* t = dynamic_cast<const Text*>(&g)) {
        ++labels;
        if (FitText(t->text, t->Style()).ellipsized)
          faults.push_back(where + ": " + PathOf(o) + " \"" + t->text + "\" does not fit its box");
        elements.push_back({Element::Kind::Label, o, box, t->text});
      } else if (dynamic_cast<const SkeletonGraphic*>(&g) ||
                 (dynamic_cast<const Image*>(&g) && !static_cast<const Image&>(g).sprite.empty())) {
        elements.push_back({Element::Kind::Picture, o, box, {}});
      }
    }
    for (size_t i = 0; i < elements.size(); ++i)
      for (size_t j = i + 1; j < elements.size(); ++j) {
        const Element &a = elements[i], &b = elements[j];
        // A label must stand clear of everything; a control of other controls. Pictures are
        // composed of pictures, and a button may sit on one. A control owns what is drawn on it.
        const bool label = a.kind == Element::Kind::Label || b.kind == Element::Kind::Label;
        const bool controls = a.kind == Element::Kind::Control && b.kind == Element::Kind::Control;
        if (!label && !controls) continue;
        // A button's own label goes where the button goes.
        auto onButton = [&](const Element& e, const Element& other) {
          return e.kind == Element::Kind::Label && other.kind == Element::Kind::Picture && InControl(e.object);
        };
        if (onButton(a, b) || onButton(b, a)) continue;
        if (Owns(a.object, b.object) || Owns(b.object, a.object)) continue;
        if (a.box.Overlaps(b.box, slack)) faults.push_back(where + ": " + Describe(a) + " overlaps " + Describe(b));
      }
  }
};

// Each screen as the game opens it, over the home screen.
struct ShownScreen {
  const char* name;
  std::function<void(Engine&)> open;
};

UIManager* Ui() {
  return UIManager::Instance();
}

void OpenHouseAd(platform::HouseAdCard::Kind kind, int offer, bool ask) {
  platform::HouseAdCard::Setup setup;
  setup.kind = kind;
  setup.placement = "HintLevel";
  setup.offer = offer;
  setup.closeDelay = 0;
  platform::HouseAdCard* card = platform::HouseAdCard::Open(Ui()->parentUI2.get(), setup);
  if (card && ask) card->PressedCloseBtn();
}

std::vector<ShownScreen> Screens() {
  using Kind = platform::HouseAdCard::Kind;
  std::vector<ShownScreen> s = {
      {"MainMenu", [](Engine&) {}},
      {"LevelMenu", [](Engine&) { Ui()->mainMenu->GetComponent<MainMenu>()->PressedLevelsBtn(); }},
      {"IngameMenu",
       [](Engine&) {
         LevelCheck::PlayLevel("Level/Level1", false);
         Ui()->mainMenu->Hide();
         Ui()->ShowIngameMenu();
       }},
      {"WinMenu", [](Engine&) { Ui()->ShowWinMenu(); }},
      {"WinMenuPet",
       [](Engine&) {
         GameManager::Instance()->petModeOn = true;
         Ui()->ShowWinMenu();
       }},
      {"LoseMenu", [](Engine&) { Ui()->ShowLoseMenu(); }},
      {"SettingMenu", [](Engine&) { Ui()->ShowSettingMenu(); }},
      {"RateMenu", [](Engine&) { Ui()->ShowRateMenu(); }},
      {"SkinMenu", [](Engine&) { Ui()->ShowSkinMenu(); }},
      {"TrySkinMenu", [](Engine&) { Ui()->ShowTrySkinMenu(); }},
      {"TransitionModeMenu", [](Engine&) { Ui()->ShowTransitionModeMenu(); }},
      {"DecorMenu", [](Engine&) { Ui()->ShowDecorMenu(); }},
      {"BonusMenu", [](Engine&) { Ui()->ShowBonusMenu(); }},
      {"BuildShowMenu", [](Engine&) { Ui()->ShowBuildShowMenu(); }},
      {"ChooseToiletMenu", [](Engine&) { Ui()->ShowChooseToiletMenu(); }},
      {"QuitMenu", [](Engine&) { Ui()->ShowQuitMenu(); }},
      {"AdsUnavailablePopUp", [](Engine&) { Ui()->ShowUnavailableAdsPopup(); }},
      {"ThanksPopUp", [](Engine&) { Ui()->ShowThanksPopup(); }},
      {"PetModPopup",
       [](Engine&) {
         if (PetModPopup* p = GameManager::Instance()->petModPopup.get()) p->gameObject()->SetActive(true);
       }},
      {"ChooseSkinPetModUI",
       [](Engine&) {
         if (ChooseSkinPetModUI* p = GameManager::Instance()->chooseSkinPetModUI.get())
           p->gameObject()->SetActive(true);
       }},
      {"BrushShop",
       [](Engine&) {
         if (Object* shop = Ui()->mainMenu->gameObject()->Find("BrushShop")) shop->SetActive(true);
       }},
      {"RewardedAdAsk", [](Engine&) { OpenHouseAd(Kind::Rewarded, 0, true); }},
      {"AppOpenAd", [](Engine&) { OpenHouseAd(Kind::AppOpen, 1, false); }},
  };
  for (int offer = 0; offer < 5; ++offer)
    s.push_back({"InterstitialAd", [offer](Engine&) { OpenHouseAd(Kind::Interstitial, offer, false); }});
  return s;
}

// Templates that are parts of a screen, built in place by their menu.
const std::set<std::string> kParts = {"UI/LevelUI", "UI/CoinUI", "UI/EconomyMenu", "UI/MainMenu",
                                      "UI/IngameMenu", "UI/LevelMenu"};

// Every language the game ships, and a made-up one of longer words in Cyrillic and Greek: a
// translation that lays out like it will not crowd a screen either.
std::vector<std::string> Languages() {
  std::vector<std::string> out = StringTable::Shipped();
  out.push_back("strings_long");
  return out;
}

class LayoutTest : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { StringTable::Load("en"); }
  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  testing::TempDataFolder data;
};

TEST_P(LayoutTest, EveryScreenAtEveryShapeLeavesEachThingItsOwnPlace) {
  const std::string language = GetParam();
  if (language == "strings_long")
    StringTable::LoadFile(std::string(HH_TESTS_DIR) + "/game/ui/data/strings_long.json");
  else
    ASSERT_TRUE(StringTable::Load(language));
  EXPECT_TRUE(language != "strings_long" || StringTable::MissingKeys().empty()) << "the test language lacks texts";

  const std::vector<ShownScreen> screens = Screens();
  for (const Shape& shape : kShapes) {
    const Viewport view = Viewport::For(shape.width, shape.height);
    for (const ShownScreen& screen : screens) {
      Screen::SetSize(view.width, view.height);
      UserConfig::ResetInstance();
      Engine engine;
      test::OpenGameView(engine);
      screen.open(engine);
      engine.Run(2.0f, 0.1f);  // every pop-in and slide done
      ScreenCheck check;
      check.Run(std::string(shape.name) + " " + screen.name);
      for (const std::string& f : check.faults) ADD_FAILURE() << f;
      EXPECT_GT(check.labels, 0) << shape.name << " " << screen.name << ": nothing was shown";
    }
  }
  // A new screen joins the table above.
  std::set<std::string> covered;
  for (const ShownScreen& s : screens) covered.insert(std::string("UI/") + s.name);
  for (const std::string& path : Resources::List("UI"))
    EXPECT_TRUE(covered.count(path) || kParts.count(path)) << path << " is not laid out by this test";
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutTest, ::testing::ValuesIn(Languages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// What a player must see of a level at its start: the characters, the goals and the hazards.
bool MustSee(const Object* o) {
  return o->CompareTag("Player") || o->CompareTag("Trap") || o->CompareTag("EndPoint") || o->name() == "Toilet" ||
         o->name() == "Laser";
}

// The image pixels (y up, as the interface's) the active renderers under `o` draw on.
Box DrawnBox(const Object* o, const CameraView& view) {
  DrawList list;
  list.PushTransform(CameraView::ScreenToImage(view.pixelHeight) * view.WorldToImage());
  RenderContext context;
  for (Renderer* r : o->GetComponentsInChildren<Renderer>(false)) {
    if (!r->isActiveAndEnabled()) continue;
    const bool local = !r->drawsInWorldSpace();
    if (local) list.PushTransform(Affine2::FromMatrix(r->gameObject()->localToWorldMatrix()));
    r->Draw(list, context);
    if (local) list.PopTransform();
  }
  list.PopTransform();
  const auto ink = InkBounds(list, 0, list.commands().size(), {});
  if (!ink || ink->empty()) return {};
  return {{float(ink->x0) + 2, float(ink->y0) + 2}, {float(ink->x1) - 2, float(ink->y1) - 2}};
}

class LevelViewLayoutTest : public ::testing::TestWithParam<Shape> {
 protected:
  RunState run;
  testing::TempDataFolder data;
};

TEST_P(LevelViewLayoutTest, NoButtonCoversACharacterGoalOrHazardAtTheStart) {
  const Shape shape = GetParam();
  const Viewport view = Viewport::For(shape.width, shape.height);
  Screen::SetSize(view.width, view.height);
  Engine engine;
  test::OpenGameView(engine);
  int levels = 0;
  for (const char* folder : {"Level", "LevelBonus", "LevelPet", "RopeRescue"})
    for (const std::string& path : Resources::List(folder)) {
      if (std::string error = LevelCheck::PlayLevel(path, false); !error.empty()) {
        ADD_FAILURE() << path << ": " << error;
        continue;
      }
      Ui()->ShowIngameMenu();
      engine.Step(1.0f / 60);
      Canvas::LayoutAll();
      ++levels;
      // The buttons on the level, and the advert strip along the bottom.
      struct Cover {
        std::string name;
        Box box;
      };
      std::vector<Cover> covers;
      for (const char* name : {"BackBtn", "ReplayBtn", "HintBtn", "SkipBtn"})
        if (Object* b = Ui()->ingameMenu->gameObject()->Find("ui/" + std::string(name)); b && b->activeInHierarchy()) {
          const Rect r = b->GetComponent<RectTransform>()->rect();
          covers.push_back({name, Around(b->localToWorldMatrix(), r.min, r.max())});
          // Its badge pokes out of its corner.
          if (Object* badge = b->Find("Face/Video"); badge && badge->activeInHierarchy()) {
            const Rect br = badge->GetComponent<RectTransform>()->rect();
            covers.push_back({std::string(name) + " video badge", Around(badge->localToWorldMatrix(), br.min, br.max())});
          }
        }
      const float scale = Ui()->parentUI1->GetComponentInParent<Canvas>()->scaleFactor();
      covers.push_back({"the advert banner", {{0, 0}, {float(view.width), platform::HouseAdNetwork::kBannerHeight * scale}}});

      const CameraView camera = FrameBuilder::MainView(view.width, view.height);
      Object* root = GameManager::Instance()->currentLevel ? GameManager::Instance()->currentLevel->gameObject()
                     : GameManager::Instance()->currentRopeLevel
                         ? GameManager::Instance()->currentRopeLevel->gameObject()
                         : nullptr;
      ASSERT_TRUE(root) << path;
      for (int i = 0; i < root->childCount(); ++i) {
        const Object* piece = root->GetChild(i);
        if (!piece->activeInHierarchy() || !MustSee(piece)) continue;
        const Box box = DrawnBox(piece, camera);
        if (box.empty()) continue;
        for (const Cover& c : covers)
          if (c.box.Overlaps(box, 2))
            ADD_FAILURE() << shape.name << " " << path << ": " << c.name << " covers " << piece->name();
      }
    }
  EXPECT_GT(levels, 100) << "the levels were not found";
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelViewLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh::game
