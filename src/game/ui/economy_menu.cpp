/*
 * Pays coins into the saved balance and counts the label to match. With an origin, AddGold sends
 * pooled coin images flying to the counter, and the first to land calls EffectCoinMoneyPanel,
 * which saves the new balance, announces it on the event bus and then steps the label through a
 * sequence. Without an origin the balance changes at once, and the label is animated only while
 * the counter is active. The builders at the end make the coin and the counter under the paths
 * RegisterEconomyMenu gives them.
 */
#include "game/ui/economy_menu.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/saturating_add.h"
#include "engine/events/event_bus.h"
#include "engine/scene/object.h"
#include "engine/time/sequence.h"
#include "engine/trace/trace.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_variables.h"
#include "game/core/object_pool.h"
#include "game/profile/user_config.h"
#include "game/ui/ui_kit.h"

namespace hh::game {
namespace {

constexpr int kFlyingCoins = 10;
constexpr float kSpreadX = 100.75f;
constexpr float kSpreadY = 110.0f;
constexpr float kCountWait = 0.02f;

void PlayCoinSound() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("Coin");
}

}  // namespace

void EconomyMenu::Awake() {
  if (!instance) instance = this;
}

void EconomyMenu::Start() {
  // Replaces the "0" the builder wrote with the saved balance.
  SetCoinTxt(UserConfig::Instance().Coin());
}

void EconomyMenu::SetCoinTxt(int coin) {
  Text* text = coinText.get();
  if (!text) return;
  text->text = std::to_string(coin);
  // Scripts follow the counter through the trace; a label is not otherwise visible to them.
  if (trace::Enabled()) trace::Emit({{"type", "label"}, {"name", "coinText"}, {"text", text->text}});
}

void EconomyMenu::AddGold(int coinAdd, Object* tfOrigin, std::function<void()> callback) {
  if (!tfOrigin) {
    if (gameObject()->activeInHierarchy()) {
      EffectCoinMoneyPanel(coinAdd);
    } else {
      UserConfig& config = UserConfig::Instance();
      config.SetCoin(SaturatingAdd(config.Coin(), coinAdd));
      EventBus::Emit(EventVariables::SpendCoin);
    }
    return;
  }

  const glm::vec3 origin = tfOrigin->position();
  // The spread is in the counter's layer units; world positions of a screen canvas are pixels.
  const float scale = gameObject()->parent() ? gameObject()->parent()->lossyScale().x : 1.0f;
  const float depth = gameObject()->position().z;
  // The ten coins' lambdas share one callback object instead of each holding a copy. It may be
  // empty, hence the test before it is run.
  auto done = std::make_shared<std::function<void()>>(std::move(callback));
  ObjectPool* pool = ObjectPool::instance();
  // Made at the first flight and sized for the coins of one.
  if (coinUITemplate && !pool->IsPooled(coinUITemplate)) pool->CreatePool(coinUITemplate, kFlyingCoins);
  Handle<EconomyMenu> self = this;
  for (int i = 0; i < kFlyingCoins; ++i) {
    Object* coin = pool->Spawn(coinUITemplate, gameObject());
    if (!coin) {
      Debug::LogError("Economy: no coin template; the coins are paid without the fly");
      EffectCoinMoneyPanel(coinAdd);
      if (*done) (*done)();
      return;
    }
    // With an origin x of 500 and a scale of 0.5, a coin starts between 449.625 and 550.375.
    coin->SetPosition({Random::Range(origin.x - kSpreadX * scale, origin.x + kSpreadX * scale),
                       Random::Range(origin.y - kSpreadY * scale, origin.y + kSpreadY * scale), depth});
    coin->SetLocalScale({0, 0, 0});
    coin->SetName(std::to_string(i + 1));
    Handle<Object> flying = coin;
    // Coins start 0.05 s apart, then grow for 0.2 s, wait 0.15 s and fly for 0.25 s. The first
    // therefore lands after about 0.6 s and the tenth after about 1.05 s.
    DOScale(coin, 1.0f, 0.2f).SetDelay(float(i) * 0.05f).SetEase(Ease::OutBack).OnComplete([=] {
      EconomyMenu* menu = self.get();
      Object* c = flying.get();
      if (!menu || !c) return;
      // Read once the coin has grown, not when AddGold was called, so a counter that moved in
      // between is still the target.
      const glm::vec3 target = menu->coinImg ? menu->coinImg->position() : menu->gameObject()->position();
      DOMove(c, {target.x, target.y, c->position().z}, 0.25f)
          .SetDelay(0.15f)
          .SetEase(Ease::Linear)
          .OnComplete([=] {
            PlayCoinSound();
            if (Object* landed = flying.get()) Recycle(landed);
            // Looked up again, because the counter may have been destroyed during the flight.
            EconomyMenu* counter = self.get();
            if (i == 0 && counter) counter->EffectCoinMoneyPanel(coinAdd);
            if (i == kFlyingCoins - 1 && *done) (*done)();
          });
    });
  }
}

void EconomyMenu::EffectCoinMoneyPanel(int coinAdd) {
  UserConfig& config = UserConfig::Instance();
  // The two totals are kept the way the analytics read them: earnings under spend.
  if (coinAdd > 0)
    config.SetTotalSpend(SaturatingAdd(config.TotalSpend(), coinAdd));
  else
    config.SetTotalEarn(SaturatingAdd(config.TotalEarn(), coinAdd));
  // Holds the old balance, so it must be read before SetCoin below. The steps share it, each
  // adding its part to what the last one showed.
  auto displayed = std::make_shared<int>(config.Coin());
  const int balance = SaturatingAdd(config.Coin(), coinAdd);
  // The label counts to the balance there is room for.
  coinAdd = balance - config.Coin();
  // Saved before the label starts to count, so an interrupted count costs only label steps and no
  // coins.
  config.SetCoin(balance);
  EventBus::Emit(EventVariables::SpendCoin);

  Sequence& seq = StartSequence(this);
  if (std::abs(coinAdd) > 9) {
    // The division drops the remainder and the last step makes up for it: 57 gives nine steps of 5
    // and one of 12, and -25 gives nine of -2 and one of -7.
    const int step = coinAdd / 10;
    for (int k = 0; k < 10; ++k) {
      const int add = k == 9 ? coinAdd - 9 * step : step;
      seq.Wait(kCountWait).Then([this, displayed, add] {
        *displayed += add;
        SetCoinTxt(*displayed);
      });
    }
  } else {
    // Up to nine coins are counted singly. A change of zero adds no step and leaves the label
    // alone.
    const int unit = coinAdd < 0 ? -1 : 1;
    for (int k = 0; k < std::abs(coinAdd); ++k)
      seq.Wait(kCountWait).Then([this, displayed, unit] {
        *displayed += unit;
        SetCoinTxt(*displayed);
      });
  }
}

namespace {

std::unique_ptr<Object> BuildCoin() {
  auto coin = Object::NewDetached("CoinUI");
  coin->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90}, {0, 0});
  ui::AddImage(coin.get(), Color::White(), "UI/Coin")->raycastTarget = false;
  return coin;
}

std::unique_ptr<Object> BuildEconomyMenu() {
  // The root covers the screen (whoever places it zeroes its position) and catches no touch;
  // the counter is a pill in the top right corner, which every screen leaves to it: the coin the
  // fly lands on, then the balance.
  auto root = Object::NewDetached("EconomyMenu");
  root->AddComponent<RectTransform>()->Stretch();
  Object* pill = ui::Node("Counter", root.get(), {1, 1}, {1, 1}, {330, 110}, {-36, -28}, {1, 1});
  ui::AddImage(pill, ui::Theme::kShade, {}, 60)->raycastTarget = false;
  Object* icon = ui::Node("coinImg", pill, {0, 0.5f}, {0, 0.5f}, {104, 104}, {57, 0});
  ui::AddImage(icon, Color::White(), "UI/Coin")->raycastTarget = false;
  Object* label = ui::Node("coinText", pill, {0, 0}, {1, 1}, {-124, 0}, {52, 0});
  Text* text = ui::AddText(label, "0", 64, Color::White());
  text->outlineColor = {0, 0, 0, 0.35f};
  text->outlineWidth = 3;

  auto* menu = root->AddComponent<EconomyMenu>();
  menu->coinText = text;
  menu->coinImg = icon;
  menu->coinUITemplate = Resources::Load("UI/CoinUI");
  return root;
}

}  // namespace

void RegisterEconomyMenu() {
  // BuildEconomyMenu loads the coin by this path, so the two strings have to stay equal.
  Resources::Register("UI/CoinUI", BuildCoin);
  Resources::Register("UI/EconomyMenu", BuildEconomyMenu);
}

}  // namespace hh::game
