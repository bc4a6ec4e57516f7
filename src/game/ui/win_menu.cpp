/*
 * Builds the screen shown after a won level and runs it until a button leaves it. Showing it works
 * out the coins, scales the parts to zero and starts timed steps: the card pops in and pays, then
 * the skin reward appears and its bar fills. The reward cycle lives in UserConfig as a play count,
 * a skin index and a gender, which the show, the bar and the Replay button share.
 */
#include "game/ui/win_menu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/events/event_bus.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/sequence.h"
#include "engine/trace/trace.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/shop/skin_changer.h"
#include "game/ui/animated_button.h"
#include "game/ui/back_key.h"
#include "game/ui/economy_menu.h"
#include "game/ui/fade_menu.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {

constexpr int kSkinRewardPlays = 5;
// The card's height with the skin reward and without it; the buttons sit under the card.
constexpr float kCardHeight = 1060, kCompactCardHeight = 620, kButtonsY = -600;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Killing first stops a tween left from an earlier show from driving the same scale. The object
// stays at scale zero for the whole delay.
void PopIn(Object* o, float delay) {
  if (!o) return;
  DOTween::Kill(o);
  o->SetLocalScale({0, 0, 0});
  DOScale(o, 1.0f, 0.25f).SetDelay(delay).SetEase(Ease::OutBack);
}

}  // namespace

void WinMenu::OnStart() {
  SpendCoin();
  EventBus::AddListener(this, EventVariables::SpendCoin, [this] { SpendCoin(); });
}

void WinMenu::OnShow() {
  UserConfig& config = UserConfig::Instance();
  GameManager* gm = GameManager::Instance();

  // A stored reward may since have become hidden in the catalogue, so it is redrawn before
  // anything is shown. An index of -1 means no skin is chosen.
  const ShopSkinAsset* skins = gm->shopSkinAsset;
  if (skins && config.IdSkinReward() != -1 &&
      Contains(skins->HiddenSkins(eTypeCharacter(config.TypeSkinReward() == 1)), config.IdSkinReward()))
    ChooseNewSkin();
  // Ten coins for each unit of toiletGold on top of a base of ten: 3 gives 40, and 0 still gives
  // 10.
  coinReward = gm->toiletGold * 10 + 10;
  ZorvBridge::SetPropertyLevel(std::to_string(config.CurLevel() - 1));

  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("Win");

  if (Text* label = toiletTxt.get()) {
    label->text = std::to_string(coinReward);
    if (trace::Enabled()) trace::Emit({{"type", "label"}, {"name", "toiletTxt"}, {"text", label->text}});
  }
  for (Object* o : {content.get(), nextBtn.get(), replayBtn.get(), backBtn.get()})
    if (o) {
      DOTween::Kill(o);
      o->SetLocalScale({0, 0, 0});
    }
  if (title) title->SetActive(false);
  if (rewardObj) rewardObj->SetActive(false);
  // Known now in all but a rare draw (ChooseNewSkin corrects that one): the card pops in at its size.
  FitCard(config.IdSkinReward() != -1 || (skins && config.CanRewardSkin()));
  // As on the main menu: no build button while there is no decoration menu to open.
  if (Object* mark = notiDecor.get())
    if (Object* build = mark->parent())
      build->SetActive(Resources::Load(UIManager::pathDecorMenu) != nullptr);

  // A second show within 0.3 s would otherwise leave two calls waiting and start the reward twice.
  Sequences::CancelInvoke(this, "ShowSkinReward");
  Sequences::Invoke(this, "ShowSkinReward", 0.3f, [this] { ShowSkinReward(); });

  if (Object* panel = content.get()) {
    // The payment hangs on the end of the pop, not on the show itself. The handle is checked
    // because the menu can be destroyed during those 0.25 s.
    Handle<WinMenu> self = this;
    DOScale(panel, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([self] {
      WinMenu* menu = self.get();
      if (!menu) return;
      if (menu->title) menu->title->SetActive(true);
      if (EconomyMenu* economy = EconomyMenu::instance.get())
        economy->AddGold(menu->coinReward, menu->toiletGoldTF.get(), nullptr);
      else
        Debug::LogWarning("WinMenu: no coin counter in the scene; the reward is not paid");
    });
  }

  // Only these two modes move the skin reward on. ShowSkinReward runs later and so draws the bar
  // with the raised count.
  if (gm->mode == Mode::DrawPee || gm->mode == Mode::RopeRescue)
    config.SetAmountPlay(config.AmountPlay() + 1);

  for (Object* o : {nextBtn.get(), replayBtn.get(), backBtn.get()}) PopIn(o, 0.5f);

  ZorvBridge::ShowInterstitial("WinLevel", nullptr, false);
}

// UIMenu::Hide leaves a cached popup switched on; this override switches the menu off whatever
// isPopup says.
void WinMenu::OnHide() {
  gameObject()->SetActive(false);
}

// Spends nothing itself: it asks again whether a room object is affordable and sets the mark to
// match, on start and after each SpendCoin event.
void WinMenu::SpendCoin() {
  Debug::Log("SpendCoin");
  UserConfig& config = UserConfig::Instance();
  const bool canBuy = config.CanBuyRoomObj(true);
  // The build menu opens by itself only while the stored flag is 0. The flag is set before the
  // call, so a SpendCoin event raised during the opening does not open it again. Counts such as 0
  // and 5 are held back, which keeps it apart from the try-skin offer at 5.
  if (config.AmountPlay() % kSkinRewardPlays != 0 && PlayerPrefs::GetInt("IsFirstShowBuildMenu", 0) == 0 &&
      canBuy) {
    PlayerPrefs::SetInt("IsFirstShowBuildMenu", 1);
    UIManager::Instance()->ShowBuildShowMenu();
  }
  if (notiDecor) notiDecor->SetActive(canBuy);
}

// With no skin stored this draws one, and the bar fills without an offer; with one stored, the
// same bar may end in the try-skin menu.
void WinMenu::ShowSkinReward() {
  UserConfig& config = UserConfig::Instance();
  if (config.IdSkinReward() == -1) {
    ChooseNewSkin();
    return;
  }
  if (rewardObj) rewardObj->SetActive(true);
  FitCard(true);
  TweenProgress(true);
  ShowPreview();
}

// Draws a gender, then one of its skins that is neither hidden nor owned, and stores both in
// UserConfig. When there is none to give, the stored pair stays as it was and the card turns
// compact.
void WinMenu::ChooseNewSkin() {
  UserConfig& config = UserConfig::Instance();
  const ShopSkinAsset* skins = GameManager::Instance()->shopSkinAsset;
  if (!config.CanRewardSkin() || !skins) {
    if (rewardObj) rewardObj->SetActive(false);
    FitCard(false);
    return;
  }
  if (rewardObj) rewardObj->SetActive(true);
  FitCard(true);

  // The results are positions in that gender's catalogue, not skin ids; ShowPreview turns a
  // position into an id.
  auto candidates = [&](int gender) {
    std::vector<int> out;
    const auto& hidden = skins->HiddenSkins(eTypeCharacter(gender));
    for (int i = 0, count = skins->Count(eTypeCharacter(gender)); i < count; ++i)
      if (!Contains(hidden, i) && !config.HasSkin(eTypeCharacter(gender), i)) out.push_back(i);
    return out;
  };
  int gender = Random::Range(0, 1);
  std::vector<int> list = candidates(gender);
  // Only a male draw falls back to the other gender.
  if (gender == 0 && list.empty()) {
    gender = 1;
    list = candidates(gender);
  }
  if (list.empty()) {
    if (rewardObj) rewardObj->SetActive(false);
    FitCard(false);
    return;
  }
  // A shuffle from the front: each place swaps with itself or a later one, and the first entry is
  // the pick.
  for (int i = 0; i < int(list.size()); ++i) std::swap(list[i], list[Random::Range(i, int(list.size()) - 1)]);
  config.SetTypeSkinReward(gender);
  config.SetIdSkinReward(list[0]);

  ShowPreview();
  TweenProgress(false);
}

// Shows the rig of the stored gender, 0 being male, and dresses it in the stored skin. The rigs
// are switched before the checks, so without a catalogue or a stored index the right rig still
// stands there.
void WinMenu::ShowPreview() {
  UserConfig& config = UserConfig::Instance();
  const bool male = config.TypeSkinReward() == 0;
  if (maleAnim) maleAnim->gameObject()->SetActive(male);
  if (femaleAnim) femaleAnim->gameObject()->SetActive(!male);
  SkeletonGraphic* shown = male ? maleAnim.get() : femaleAnim.get();
  const ShopSkinAsset* skins = GameManager::Instance()->shopSkinAsset;
  if (!shown || !skins) return;
  const int id = config.IdSkinReward();
  if (id < 0) return;
  WearSkin(shown, skins->Skin(male ? eTypeCharacter::Male : eTypeCharacter::Female, id).id);
}

// Sets the card's height and moves the buttons by half the change, since a card that shrinks about
// its centre loses half at its lower edge. Compact: -600 + (1060 - 620) / 2 = -380. Each x is kept
// because the buttons stand side by side.
void WinMenu::FitCard(bool withSkinReward) {
  const float height = withSkinReward ? kCardHeight : kCompactCardHeight;
  if (Object* panel = content.get())
    if (auto* rect = panel->GetComponent<RectTransform>())
      rect->SetSizeDelta({rect->sizeDelta().x, height});
  // The card shrinks about its centre; the buttons keep their distance under it.
  const float buttonsY = kButtonsY + (kCardHeight - height) / 2;
  for (Object* o : {nextBtn.get(), replayBtn.get(), backBtn.get()})
    if (o)
      if (auto* rect = o->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, buttonsY});
}

// Fills the bar from the previous win's share to this one's: at 3 plays from 0.4 to 0.6 in one
// second.
void WinMenu::TweenProgress(bool openTrySkinWhenFull) {
  Image* bar = progressImg.get();
  if (!bar) return;
  const int plays = UserConfig::Instance().AmountPlay();
  DOTween::Kill(bar->gameObject());
  bar->fillAmount = float(plays - 1) / kSkinRewardPlays;
  Tween& tween = DOFillAmount(bar, float(plays) / kSkinRewardPlays, 1.0f).SetEase(Ease::Linear);
  // The callback captures nothing and reads the count afresh, because by then the menu may be gone
  // and Replay may have set the count back to 0. Any count but 5 ends without an offer.
  if (openTrySkinWhenFull)
    tween.OnComplete([] {
      UserConfig& config = UserConfig::Instance();
      if (config.AmountPlay() != kSkinRewardPlays) return;
      // Next came before the bar filled and a question is already up over the next level: one
      // popup at a time, so the offer is dropped and the cycle starts again as after "No, thanks".
      if (UIManager::Instance()->OfferOnScreen()) {
        config.SetAmountPlay(0);
        config.SetIdSkinReward(-1);
        return;
      }
      UIManager::Instance()->ShowTrySkinMenu();
    });
}

// Decides where Next leads. Pets are handled apart; rope and drawing each stop at the transition
// menu once their counter has passed the last level; otherwise the fade at the end loads the next
// level.
void WinMenu::PressedNextBtn() {
  GameManager* gm = GameManager::Instance();
  UserConfig& config = UserConfig::Instance();
  bool transition = true;
  if (gm->petModeOn && gm->petModData.currentLevelId >= gm->MAX_LEVEL_PET) {
    UIManager::Instance()->ShowTransitionModeMenu();
    transition = false;
  }
  // The pets have their own counter: the drawing mode's bonus offer and end do not apply to them.
  if (!gm->petModeOn) {
    if (gm->mode == Mode::RopeRescue) {
      if (config.CurLevelRopeRescue() > gm->MAX_LEVEL_ROPE) {
        UIManager::Instance()->ShowTransitionModeMenu();
        return;
      }
    } else {
      // The old mode is noted before it is overwritten. After a bonus level it is not DrawPee, so
      // the check below does not offer another bonus straight away.
      const bool wasDrawing = gm->mode == Mode::DrawPee;
      gm->mode = Mode::DrawPee;
      if (config.CurLevel() > gm->MAX_LEVEL) {
        UIManager::Instance()->ShowTransitionModeMenu();
        return;
      }
      // Due after each third drawing level: with CurLevel at 4, level 3 was just won and 3 % 3 is
      // 0; at 5 the remainder is 1.
      if (wasDrawing && (config.CurLevel() - 1) % 3 == 0 && config.CurLevelBonus() <= gm->MAX_LEVEL_BONUS) {
        gameObject()->SetActive(false);
        UIManager::Instance()->ShowBonusMenu();
        return;
      }
    }
  }
  if (!transition) return;
  Handle<WinMenu> self = this;
  FadeMenu::Instance()->Fade([self] {
    if (WinMenu* menu = self.get()) menu->gameObject()->SetActive(false);
    UIManager::Instance()->ShowIngameMenu();
    GameManager::Instance()->LoadLevel();
  });
}

void WinMenu::PressedReplayBtn() {
  Handle<WinMenu> self = this;
  FadeMenu::Instance()->Fade([self] {
    GameManager* gm = GameManager::Instance();
    UserConfig& config = UserConfig::Instance();
    // Leaving by Replay with a full bar also closes the reward cycle: the skin is cleared, so the
    // next show draws a new one.
    if (config.AmountPlay() == kSkinRewardPlays) {
      config.SetAmountPlay(0);
      config.SetIdSkinReward(-1);
    }
    WinMenu* menu = self.get();
    // Pet mode must leave before the switch, or a drawing or rope counter would be stepped back
    // for a pet level.
    if (gm->petModeOn) {
      if (menu) menu->gameObject()->SetActive(false);
      UIManager::Instance()->ShowIngameMenu();
      gm->ReplayPetMode();
      return;
    }
    // The counters already point past the won level: a win at level 7 left 8, and this puts 7 back
    // before LoadLevel.
    switch (gm->mode) {
      case Mode::DrawPee:
        config.SetCurLevel(config.CurLevel() - 1);
        break;
      case Mode::RopeRescue:
        config.SetCurLevelRopeRescue(config.CurLevelRopeRescue() - 1);
        break;
      case Mode::Bonus:
        gm->mode = Mode::DrawPee;
        break;
    }
    if (menu) menu->gameObject()->SetActive(false);
    UIManager::Instance()->ShowIngameMenu();
    gm->LoadLevel();
  });
}

void WinMenu::PressedBackBtn() {
  Handle<WinMenu> self = this;
  FadeMenu::Instance()->Fade([self] {
    if (WinMenu* menu = self.get()) menu->gameObject()->SetActive(false);
    GameManager::Instance()->RecycleLevel();
    UIManager::Instance()->ShowMainMenu();
  });
}

void WinMenu::PressedBuildBtn() {
  UIManager::Instance()->ShowDecorMenu();
}

namespace {

using ui::Theme;

// The rig idles with its feet at the object's centre; a shirt stands in while the rig is missing.
SkeletonGraphic* RewardPreview(Object* panel, const std::string& name, const std::string& rig, Color color) {
  Object* o = ui::Node(name, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {-190, -150});
  auto* graphic = o->AddComponent<SkeletonGraphic>();
  graphic->skeletonDataAsset = SkeletonDataAsset::Get(rig);
  graphic->initialSkinName = "skin0";  // the catalogue's skin replaces it on every show
  graphic->startingAnimation = "idle";
  graphic->unitsPerRigUnit = 130;
  // The graphic is returned even without a rig, so ShowPreview still has an object to switch on
  // and off, and the shirt follows as its child.
  if (!graphic->skeletonDataAsset) {
    Object* shirt = ui::Node("Placeholder", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 180}, {0, 95});
    ui::AddImage(shirt, color, "UI/IconShirt")->raycastTarget = false;
  }
  return graphic;
}

std::unique_ptr<Object> BuildWinMenu() {
  auto root = ui::MenuRoot("WinMenu");
  auto* menu = root->AddComponent<WinMenu>();
  menu->isPopup = false;
  Handle<WinMenu> self = menu;
  // Wraps a member function for a button; the handle makes a press after the menu's destruction do
  // nothing.
  auto call = [self](void (WinMenu::*fn)()) {
    return [self, fn] {
      if (WinMenu* m = self.get()) (m->*fn)();
    };
  };

  ui::AddImage(root.get(), Theme::kShade);

  Object* content = ui::Node("content", root.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {900, kCardHeight}, {0, 150});
  ui::AddPanel(content);
  menu->content = content;

  menu->title = ui::TitleBanner(content, Tr("win.title"), Theme::kGreen);

  Object* stars = ui::Node("Stars", content, {0.5f, 1}, {0.5f, 1}, {600, 200}, {0, -270});
  for (int i = 0; i < 3; ++i) {
    const float size = i == 1 ? 190.0f : 150.0f;
    Object* star = ui::Node("Star" + std::to_string(i + 1), stars, {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size},
                            {float(i - 1) * 190.0f, i == 1 ? 20.0f : -10.0f});
    ui::AddImage(star, Color::White(), "UI/Star")->raycastTarget = false;
  }

  // The reward: the coins of this win, where the coin fly starts.
  Object* reward = ui::Node("Reward", content, {0.5f, 1}, {0.5f, 1}, {520, 170}, {0, -480});
  ui::AddImage(reward, Theme::kGold.WithAlpha(0.3f), {}, 85)->raycastTarget = false;
  Object* coin = ui::Node("toiletGoldTF", reward, {0, 0.5f}, {0, 0.5f}, {140, 140}, {95, 0});
  ui::AddImage(coin, Color::White(), "UI/Coin")->raycastTarget = false;
  menu->toiletGoldTF = coin;
  Object* amount = ui::Node("toiletTxt", reward, {0, 0}, {1, 1}, {-180, 0}, {80, 0});
  menu->toiletTxt = ui::AddText(amount, "10", 100, Theme::kInk);

  // The skin reward: a preview of the next skin and the bar that fills over five wins.
  Object* rewardObj = ui::Node("rewardObj", content, {0.5f, 0}, {0.5f, 0}, {620, 380}, {-60, 230});
  ui::AddImage(rewardObj, Theme::kBlue.WithAlpha(0.15f), {}, 48)->raycastTarget = false;
  // The preview stands on the left, the label and the bar beside it.
  Object* rewardLabel = ui::Node("Label", rewardObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {380, 120}, {95, 50});
  ui::AddText(rewardLabel, Tr("win.new_skin"), 60, Theme::kInk)->wrap = true;
  menu->maleAnim = RewardPreview(rewardObj, "maleAnim", "male", Theme::kBlue);
  menu->femaleAnim = RewardPreview(rewardObj, "femaleAnim", "female", Color::Hex(0xF27BB0));
  menu->femaleAnim->gameObject()->SetActive(false);
  Object* barBack = ui::Node("ProgressBack", rewardObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 64}, {95, -70});
  ui::AddImage(barBack, Theme::kGrey, {}, 35)->raycastTarget = false;
  Object* bar = ui::Stretch("progressImg", barBack);
  Image* fill = ui::AddImage(bar, Theme::kGreen, {}, 35);
  fill->raycastTarget = false;
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  menu->progressImg = fill;
  menu->rewardObj = rewardObj;

  // Build: room decoration, with a mark while something there is affordable.
  AnimatedButton* build = ui::IconButton(content, "BuildBtn", "UI/IconSofa", Theme::kOrange, 170, {-40, 40},
                                         call(&WinMenu::PressedBuildBtn), {1, 0});
  // The mark must stay a direct child of the build button: OnShow finds the button as the mark's
  // parent.
  Object* mark = ui::Node("notiDecor", build->gameObject(), {1, 1}, {1, 1}, {56, 56}, {-14, -14});
  ui::AddImage(mark, Theme::kRed, {}, 28)->raycastTarget = false;
  mark->SetActive(false);
  menu->notiDecor = mark;

  // The three buttons hang on the root, not on the card, so they pop in on their own and FitCard
  // has to move them along.
  menu->nextBtn = ui::Button(root.get(), "NextBtn", Tr("button.next"), Theme::kGreen, {560, 180}, {0, kButtonsY},
                             call(&WinMenu::PressedNextBtn))
                      ->gameObject();
  menu->replayBtn = ui::IconButton(root.get(), "ReplayBtn", "UI/IconReplay", Theme::kBlue, 170, {-390, kButtonsY},
                                   call(&WinMenu::PressedReplayBtn))
                        ->gameObject();
  menu->backBtn = ui::IconButton(root.get(), "BackBtn", "UI/IconHome", Theme::kOrange, 170, {390, kButtonsY},
                                 call(&WinMenu::PressedBackBtn))
                      ->gameObject();
  // The string names the button made just above; renaming one means renaming the other.
  back_key::Bind(root.get(), back_key::kResult, "BackBtn");
  return root;
}

}  // namespace

void RegisterWinMenu() {
  Resources::Register(UIManager::pathWinMenu, BuildWinMenu);
}

}  // namespace hh::game
