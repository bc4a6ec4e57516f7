/*
 * Builds the loading and main scenes in code and registers them with the scene manager. Both take
 * the playable view from BuildGameView; the loading scene keeps it switched off beside the splash
 * and hands the two to its LoadingManager. Scene trees are built inactive, wired through their
 * fields and switched on last, so components wake with their references in place. The services
 * stand apart: they sit on one object that outlives scene loads, and a later visit to the loading
 * scene uses them again.
 */
#include "game/core/game_scenes.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/core/camera_resize.h"
#include "game/core/canvas_adapter.h"
#include "game/core/dont_destroy_on_load_view.h"
#include "game/core/game_manager.h"
#include "game/core/loading_manager.h"
#include "game/core/transform_scale_by_canvas.h"
#include "game/gameplay/rope/rope_console_controller.h"
#include "game/gameplay/rope/rope_level_loader.h"
#include "game/services/analytics_manager.h"
#include "game/services/attribution_startup.h"
#include "game/services/for_aoa_only.h"
#include "game/services/ga_aoa_controller.h"
#include "game/services/hide_ui4_video.h"
#include "game/services/iron_source_manager.h"
#include "game/services/mobile_notification_manager.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/animated_button.h"
#include "game/ui/back_key.h"
#include "game/ui/choose_skin_pet_mod_ui.h"
#include "game/ui/fade_menu.h"
#include "game/ui/ingame_menu.h"
#include "game/ui/level_menu.h"
#include "game/ui/main_menu.h"
#include "game/ui/pet_mod_popup.h"
#include "game/ui/popup_gdpr.h"
#include "game/ui/transition_ui.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {

using ui::Theme;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// Under an inactive parent the adapter gets both handles before it wakes, so its own component
// lookup is only a fallback.
Canvas* MakeCanvas(const std::string& name, Object* parent, int sortingOrder) {
  Object* o = Object::Create(name, parent);
  o->AddComponent<RectTransform>();
  auto* scaler = o->AddComponent<CanvasScaler>();
  auto* adapter = o->AddComponent<CanvasAdapter>();
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  adapter->canvasScaler = scaler;
  adapter->canvas = canvas;
  return canvas;
}

Object* Layer(const std::string& name, Object* parent) {
  return ui::Stretch(name, parent);
}

// Position and scale are reset so that values carried by the template do not shift or resize the
// menu inside its new parent. The result can be null, which is why BuildGameView tests each menu
// before wiring it.
Object* Place(const std::string& path, Object* parent) {
  Object* o = Instantiate(Resources::Load(path), parent);
  if (!o) return nullptr;
  o->SetLocalPosition({0, 0, 0});
  o->SetLocalScale({1, 1, 1});
  return o;
}

// Stacks two full-size clear images with different jobs: one takes pointer events while it is
// active, the other is the image the transition works on. FadeMenu receives both, so it can block
// input separately from the fade.
void BuildFadeMenu(Object* canvas) {
  Object* o = ui::Stretch("FadeMenu", canvas);
  auto* fade = o->AddComponent<FadeMenu>();
  fade->canDestroyOnLoad = true;
  Object* block = ui::Stretch("blockObj", o);
  ui::AddImage(block, Color::Clear())->raycastTarget = true;
  // Starts inactive, because an active raycast target of this size would take the presses meant
  // for the menus even though it is clear.
  block->SetActive(false);
  Object* black = ui::Stretch("TransitionUI", o);
  Image* img = ui::AddImage(black, Color::Clear());
  // This image stays active while clear, so it must not be a raycast target or it would cover the
  // interface for input all the time.
  img->raycastTarget = false;
  auto* transition = black->AddComponent<TransitionUI>();
  transition->fadeImg = img;
  fade->blockObj = block;
  fade->transitionUI = transition;
}

// The consent question over the splash; hidden until the start-up asks it.
PopupGDPR* BuildPopupGDPR(Object* canvas) {
  Object* o = ui::Stretch("PopupGDPR", canvas);
  auto* popup = o->AddComponent<PopupGDPR>();
  // The shade spans the canvas and takes pointer events, so what lies behind the question cannot
  // be pressed while it is open.
  ui::AddImage(o, Theme::kShade)->raycastTarget = true;
  Object* panel = ui::Node("Panel", o, kCentre, kCentre, {900, 980}, {0, 0});
  Image* face = ui::AddImage(panel, Theme::kPanel, {}, 60);
  face->outlineColor = {Theme::kPanelEdge.r, Theme::kPanelEdge.g, Theme::kPanelEdge.b, 1};
  face->outlineWidth = 8;
  ui::AddText(ui::Node("Title", panel, {0.5f, 1}, {0.5f, 1}, {820, 110}, {0, -110}), Tr("privacy.title"), 76);
  Text* message = ui::AddText(ui::Node("Text", panel, {0.5f, 1}, {0.5f, 1}, {760, 300}, {0, -348}),
                              Tr("privacy.text"), 50);
  message->bold = false;
  message->wrap = true;
  popup->btnAgree = ui::Button(panel, "btnAgree", Tr("privacy.agree"), Theme::kGreen, {640, 170}, {0, 310},
                               nullptr, {0.5f, 0});
  popup->btnNoAgree = ui::Button(panel, "btnNoAgree", Tr("button.no_thanks"), Theme::kGrey, {640, 150},
                                 {0, 120}, nullptr, {0.5f, 0});
  back_key::Bind(o, back_key::kConsent, std::function<void()>());
  o->SetActive(false);
  return popup;
}

// The services come first, since the manager needs the advert controller from them. The three
// roots start inactive and are filled and wired in that state. Only scene1 and the manager are
// switched on at the end; scene2 is left inactive and passed to the manager.
void BuildLoadingScene() {
  // The services outlive scene loads; a second visit here finds them already made.
  Object* services = ZorvBridge::instance() ? ZorvBridge::instance()->gameObject() : BuildServices();
  GA_AOAController* aoa = services->GetComponent<GA_AOAController>();

  Object* scene1 = Object::Create("scene1");
  scene1->SetActive(false);
  Object* scene2 = Object::Create("scene2");
  scene2->SetActive(false);
  Object* managerObj = Object::Create("LoadingManager");
  managerObj->SetActive(false);
  auto* manager = managerObj->AddComponent<LoadingManager>();
  // In the loading scene, so the reminders are rebuilt once per launch.
  managerObj->AddComponent<MobileNotificationManager>()->LoadTexts(Resources::AssetsDir() +
                                                                   "/settings/notifications.json");
  // Wired while the manager's object is still inactive, as are the fields further down, so none of
  // them is missing when it wakes.
  manager->aoaController = aoa;

  Object* camera = Object::Create("LoadingCamera", scene1);
  camera->SetLocalPosition({0, 0, -10});
  camera->AddComponent<Camera>();
  Canvas* canvas = MakeCanvas("Canvas", scene1, 0);
  Object* root = canvas->gameObject();
  ui::AddImage(ui::Stretch("Background", root), Color::Hex(0x9ADCF7));

  Object* vfx = ui::Stretch("vfx", root);
  Object* logo = ui::Node("Logo", vfx, kCentre, kCentre, {560, 560}, {0, 180});
  logo->AddComponent<TransformScaleByCanvas>()->canvas = canvas;
  ui::AddImage(logo, Theme::kGreen, {}, 280);
  ui::AddImage(ui::Node("Icon", logo, kCentre, kCentre, {340, 340}, {0, 0}), Color::White(), "UI/IconHome");
  Text* title = ui::AddText(ui::Node("Title", root, kCentre, kCentre, {1000, 170}, {0, -230}), "Hurry Home",
                            130, Color::White());
  title->outlineColor = {Theme::kInk.r, Theme::kInk.g, Theme::kInk.b, 1};
  title->outlineWidth = 10;

  Object* loadingObj = ui::Node("loadingObj", root, {0.5f, 0}, {0.5f, 0}, {820, 200}, {0, 360});
  ui::AddText(ui::Node("Label", loadingObj, {0.5f, 1}, {0.5f, 1}, {820, 80}, {0, -30}), "Loading...", 56);
  Object* track = ui::Node("Track", loadingObj, {0.5f, 0}, {0.5f, 0}, {800, 70}, {0, 40});
  ui::AddImage(track, Theme::kPanel, {}, 35)->outlineColor = {Theme::kPanelEdge.r, Theme::kPanelEdge.g,
                                                              Theme::kPanelEdge.b, 1};
  track->GetComponent<Image>()->outlineWidth = 6;
  Image* fill = ui::AddImage(ui::Stretch("Fill", track), Theme::kGreen, {}, 35);
  // The bar advances through fillAmount, from 0 for empty to 1 for full, while its rectangle keeps
  // the size of the track. The manager receives this image as loadingImg.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0;

  PopupGDPR* popup = BuildPopupGDPR(root);

  // The whole game view is made here but does not wake while scene2 is inactive. The services
  // already exist, so when it does wake GameManager::Awake finds the bridge and does not load
  // scene 0 again.
  BuildGameView(scene2);

  manager->scene1 = scene1;
  manager->scene2 = scene2;
  manager->loadingImg = fill;
  manager->vfx = vfx;
  manager->loadingObj = loadingObj;
  manager->popupGDPR = popup;
  // The splash is switched on before the manager, so its canvas and bar are awake by the time the
  // manager starts to use them.
  scene1->SetActive(true);
  managerObj->SetActive(true);
}

// Makes no services of its own. When this scene is opened without them, GameManager::Awake finds
// no bridge and goes to scene 0, which builds them.
void BuildMainScene() {
  Object* view = Object::Create("Main");
  view->SetActive(false);
  BuildGameView(view);
  view->SetActive(true);
}

}  // namespace

// Everything is put on one object, so the single DontDestroyOnLoadView keeps all the services
// across scene loads. BuildLoadingScene looks up GA_AOAController on this same object, so the
// controller has to stay on it and not on a child.
Object* BuildServices() {
  Object* bridge = Object::Create("ZorvBridge");
  bridge->AddComponent<DontDestroyOnLoadView>();
  auto* zorv = bridge->AddComponent<ZorvBridge>();
  zorv->analytics = bridge->AddComponent<AnalyticsManager>();
  bridge->AddComponent<AttributionStartup>();
  // The advert managers live on the bridge's object, which outlives every scene load.
  auto* mediation = bridge->AddComponent<IronSourceManager>();
  auto* gate = bridge->AddComponent<ForAOAOnly>();
  auto* aoa = bridge->AddComponent<GA_AOAController>();
  zorv->ironSourceManager = mediation;
  // The mediation manager and the gate refer to each other, so both must be added before either
  // link can be set.
  mediation->forAOAOnly = gate;
  gate->isManager = mediation;
  gate->aoacontroller = aoa;
  return bridge;
}

// Expects an inactive `parent`. The managers are added before the menus they refer to, and their
// handles are filled in only near the end; under an active parent they could wake with those
// handles still empty.
void BuildGameView(Object* parent) {
  Object* camera = Object::Create("Main Camera", parent);
  camera->SetTag("MainCamera");
  // CameraResize::ResetOrthor moves the camera back to this same position, so a change here has to
  // be made there too.
  camera->SetLocalPosition({0, 0, -10});
  camera->AddComponent<Camera>();
  camera->AddComponent<CameraResize>()->canDestroyOnLoad = true;

  // The sound manager is made under the game manager's parent.
  Object* managers = Object::Create("Managers", parent);
  Object* gmObj = Object::Create("GameManager", managers);
  // The flag is set while the view is still inactive, so it is in place before GameManager wakes.
  gmObj->AddComponent<GameManager>()->canDestroyOnLoad = true;
  Object* uiObj = Object::Create("UIManager", managers);
  auto* uiManager = uiObj->AddComponent<UIManager>();
  uiManager->canDestroyOnLoad = true;
  // One console serves the rope levels: SpawnRopeLevel switches it on and RecycleLevel switches it
  // off, both through this handle.
  gmObj->GetComponent<GameManager>()->ropeConsoleController = RopeLevelLoader::MakeConsole(managers);

  Canvas* canvas = MakeCanvas("Canvas", parent, 0);
  Object* root = canvas->gameObject();
  Object* parentUI1 = Layer("parentUI1", root);
  Object* mainMenu = Place("UI/MainMenu", parentUI1);
  Object* ingameMenu = Place("UI/IngameMenu", parentUI1);
  Object* levelMenu = Place("UI/LevelMenu", parentUI1);
  Place("UI/EconomyMenu", root);
  Object* parentUI2 = Layer("parentUI2", root);
  Object* petModPopup = Place("UI/PetModPopup", parentUI2);
  Object* chooseSkinPetMod = Place("UI/ChooseSkinPetModUI", parentUI2);
  BuildFadeMenu(root);
  auto* hide = Object::Create("HideUI4Video", managers)->AddComponent<HideUI4Video>();
  // The group is added to the canvas root, so a single entry covers all the menus placed beneath
  // it.
  hide->canvasGroups.emplace_back(root->AddComponent<CanvasGroup>());
  if (auto* gm = gmObj->GetComponent<GameManager>()) {
    // A menu that could not be placed leaves its handle empty and does not stop the rest of the
    // view from being built. LoadLevel tests chooseSkinPetModUI for that reason.
    if (petModPopup) gm->petModPopup = petModPopup->GetComponent<PetModPopup>();
    if (chooseSkinPetMod) gm->chooseSkinPetModUI = chooseSkinPetMod->GetComponent<ChooseSkinPetModUI>();
  }

  uiManager->parentUI1 = parentUI1;
  uiManager->parentUI2 = parentUI2;
  if (mainMenu) uiManager->mainMenu = mainMenu->GetComponent<MainMenu>();
  if (ingameMenu) uiManager->ingameMenu = ingameMenu->GetComponent<IngameMenu>();
  if (ingameMenu) hide->ingameMenu = ingameMenu->GetComponent<IngameMenu>();
  // This link needs both menus, so it is skipped when either of them is absent.
  if (mainMenu && levelMenu)
    if (auto* menu = mainMenu->GetComponent<MainMenu>())
      menu->levelMenu = levelMenu->GetComponent<LevelMenu>();
}

// GameManager::Awake loads index 0 when the services are absent, so the scene that builds them has
// to keep that index.
void RegisterScenes() {
  SceneManager::Register(0, "Loading", BuildLoadingScene);
  SceneManager::Register(1, "Main", BuildMainScene);
}

}  // namespace hh::game
