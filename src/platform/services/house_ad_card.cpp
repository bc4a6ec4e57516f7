/*
 * Shows a full-screen advert for one of the game's own features and decides when it may be left
 * and whether it pays. Open builds the objects, moves the setup into the card and draws its first
 * state. From then on Update counts unscaled time, grants the reward and refreshes the label,
 * while the button handlers test the same clock and flags. A rewarded card closed early first asks
 * a question, which stops the clock. Every way out goes through Finish, which acts once.
 */
#include "platform/services/house_ad_card.h"

#include <cmath>
#include <map>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/time/time.h"
#include "engine/trace/trace.h"
#include "engine/ui/image.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/ui/animated_button.h"
#include "game/ui/back_key.h"
#include "game/ui/ui_kit.h"

namespace hh::platform {
namespace {

using game::ui::Theme;
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// One row of the table below; the colour serves both the title banner and the badge behind the
// icon.
struct Offer {
  const char* key;  // "ad.offer.<key>.title" and ".text" in the strings table
  const char* icon;
  Color color;
};

// Everything a house advert may show is something of this game, in the order of
// feature_links::Feature.
const Offer kOffers[] = {
    {"rope", "UI/IconRope", Theme::kOrange}, {"skins", "UI/IconShirt", Theme::kBlue},
    {"room", "UI/IconSofa", Theme::kGreen},  {"pets", "UI/IconHome", Theme::kRed},
    {"bonus", "UI/Star", Theme::kGold},
};

// Key "rope" with part "title" looks up "ad.offer.rope.title".
std::string OfferText(const Offer& offer, const char* part) {
  return Tr(std::string("ad.offer.") + offer.key + "." + part);
}
// Counted from the table, so a new row is included by itself; feature() casts the same index to a
// Feature, so rows and enum must stay in step.
constexpr int kOfferCount = int(sizeof kOffers / sizeof kOffers[0]);

// The node's height follows the font: size 56 gives a box 840 wide and about 78 high.
Text* Label(Object* parent, const std::string& name, const std::string& text, float size, glm::vec2 pos,
            Color color = Theme::kInk) {
  return game::ui::AddText(game::ui::Node(name, parent, kCentre, kCentre, {840, size * 1.4f}, pos), text,
                           size, color);
}

// The format's name in the trace, separate from the scene object's name that ObjectName gives.
const char* FormatName(HouseAdCard::Kind kind) {
  switch (kind) {
    case HouseAdCard::Kind::Interstitial:
      return "interstitial";
    case HouseAdCard::Kind::Rewarded:
      return "rewarded";
    case HouseAdCard::Kind::AppOpen:
      return "app_open";
  }
  return "";
}

// Rounds up, so 3.2 seconds left reads 4 and 1 stays until the wait is over; below zero it stays
// 0. The small allowance absorbs float error (3.00005 reads 3, not 4) and matches the one in the
// time tests below, so the count reaches 0 just as the wait ends.
int Seconds(float remaining) {
  return std::max(0, int(std::ceil(remaining - 1e-4f)));
}

}  // namespace

const char* HouseAdCard::ObjectName(Kind kind) {
  switch (kind) {
    case Kind::Interstitial:
      return "InterstitialAd";
    case Kind::Rewarded:
      return "RewardedAd";
    case Kind::AppOpen:
      return "AppOpenAd";
  }
  return "HouseAd";
}

// The match is exact, case included, and several placements may share one text, as SkipLevel and
// SkipLose do. An unlisted placement gets the general text.
std::string HouseAdCard::RewardText(const std::string& placement) {
  static const std::map<std::string, std::string> kRewards = {{"HintLevel", "ad.reward.hint"},
                                                              {"SkipLevel", "ad.reward.skip"},
                                                              {"SkipLose", "ad.reward.skip"},
                                                              {"PlayBonus", "ad.reward.bonus"},
                                                              {"TrySkin", "ad.reward.try_skin"},
                                                              {"BuyItem", "ad.reward.skin"},
                                                              {"ChooseToilet", "ad.reward.toilet"},
                                                              {"RewardBrush", "ad.reward.brush"},
                                                              {"Decor", "ad.reward.decor"},
                                                              {"DecorBonus", "ad.reward.decor"},
                                                              {"reward_choseskinpetmode", "ad.reward.pet_skin"}};
  auto it = kRewards.find(placement);
  return Tr(it == kRewards.end() ? "ad.reward.other" : it->second);
}

HouseAdCard* HouseAdCard::Open(Object* parent, Setup setup) {
  // Wraps any number into the table, negatives too: with 5 rows, 7 gives 2, and -1 gives (-1 + 5)
  // % 5 = 4, the last row.
  const Offer& offer = kOffers[((setup.offer % kOfferCount) + kOfferCount) % kOfferCount];
  HouseAdCard* card = nullptr;
  Template source{
      "Ads/HouseAdCard", [&]() {
        auto root = game::ui::MenuRoot(ObjectName(setup.kind));
        card = root->AddComponent<HouseAdCard>();
        card->isPopup = false;
        card->canCache = false;
        Object* r = root.get();
        // Opaque, and it takes every touch: nothing under an advert can be played.
        game::ui::AddImage(game::ui::Stretch("bg", r), Color::Hex(0x2E5E8C))->raycastTarget = true;
        Object* tag = game::ui::Node("Tag", r, {0, 1}, {0, 1}, {150, 80}, {110, -90});
        game::ui::AddImage(tag, Theme::kGold, {}, 20)->raycastTarget = false;
        game::ui::AddText(game::ui::Stretch("Text", tag), Tr("ad.tag"), 50);

        Object* panel = game::ui::Node("Panel", r, kCentre, kCentre, {920, 1180}, {0, 40});
        game::ui::AddPanel(panel);
        game::ui::TitleBanner(panel, OfferText(offer, "title"), offer.color);
        Object* badge = game::ui::Node("Badge", panel, kCentre, kCentre, {380, 380}, {0, 180});
        game::ui::AddImage(badge, offer.color, {}, 190)->raycastTarget = false;
        game::ui::AddImage(game::ui::Node("Icon", badge, kCentre, kCentre, {230, 230}, {0, 0}),
                           Color::White(), offer.icon)
            ->raycastTarget = false;
        Text* line = game::ui::AddText(game::ui::Node("Text", panel, kCentre, kCentre, {820, 150}, {0, -125}),
                                       OfferText(offer, "text"), 54);
        line->wrap = true;
        // The handlers hold a handle and test it before use, so a press that outlives the card
        // does nothing.
        Handle<HouseAdCard> self(card);
        game::AnimatedButton* offerBtn =
            game::ui::Button(panel, "OfferBtn", Tr("ad.play_it"), Theme::kGreen, {560, 170}, {0, -400}, [self] {
              if (self) self->PressedOffer();
            });
        // Kept so PressedOffer can put the reason for a refusal on the button.
        card->offerText_ = offerBtn->GetComponentInChildren<Text>(true);

        card->timerText_ = Label(r, "Timer", "", 56, {0, -760}, Color::White());
        card->closeBtn_ = game::ui::IconButton(r, "CloseBtn", "UI/IconClose", Theme::kRed, 140, {-110, -110},
                                               [self] {
                                                 if (self) self->PressedCloseBtn();
                                               },
                                               {1, 1})
                              ->gameObject();

        // Covers the whole card and takes its touches while the question is up. Built for every
        // kind, though only a rewarded card ever shows it.
        Object* ask = game::ui::Stretch("Ask", r);
        game::ui::AddImage(ask, Theme::kShade)->raycastTarget = true;
        Object* askPanel = game::ui::Node("Panel", ask, kCentre, kCentre, {860, 620}, {0, 0});
        game::ui::AddPanel(askPanel);
        Label(askPanel, "Title", Tr("ad.ask.title"), 68, {0, 190});
        Label(askPanel, "Text", StringTable::Format("ad.ask.text", {RewardText(setup.placement)}), 48,
              {0, 90});
        game::ui::Button(askPanel, "KeepWatchingBtn", Tr("ad.keep_watching"), Theme::kGreen, {600, 150},
                         {0, -60}, [self] {
                           if (self) self->PressedKeepWatchingBtn();
                         });
        game::ui::Button(askPanel, "StopBtn", Tr("ad.close"), Theme::kGrey, {400, 130}, {0, -220}, [self] {
          if (self) self->PressedStopBtn();
        });
        ask->SetActive(false);
        card->ask_ = ask;
        // Back is the close control once it shows (before that it does nothing, as a tap there
        // would), and on the question it keeps watching: nothing under the card hears it.
        game::back_key::Bind(r, game::back_key::kAdvert, [self] {
          HouseAdCard* c = self.get();
          if (!c) return;
          if (c->asking()) return c->PressedKeepWatchingBtn();
          Object* close = c->closeBtn_.get();
          if (close && close->activeInHierarchy()) c->PressedCloseBtn();
        });
        return root;
      }};
  Object* o = Instantiate(&source, parent);
  // The builder sets card, so it is still null if the builder did not run.
  if (!o || !card) return nullptr;
  o->SetLocalPosition({0, 0, 0});
  o->SetLocalScale({1, 1, 1});
  // Moved only now, because the builder reads setup's kind and placement, and before Refresh,
  // which reads the card's own copy. The offer reference stays good, as it points into the static
  // table.
  card->setup_ = std::move(setup);
  card->Refresh();
  card->Show();
  if (trace::Enabled())
    trace::Emit({{"type", "ad_card"}, {"format", FormatName(card->setup_.kind)},
                 {"placement", card->setup_.placement}, {"offer", offer.key}});
  return card;
}

void HouseAdCard::Update() {
  // Time spent on the question does not count towards the reward.
  if (closed_ || asking_) return;
  elapsed_ += Time::unscaledDeltaTime();
  // The reward is granted when the countdown ends, not when the card closes. completed_ is set
  // before the callback so it cannot be granted twice, and Refresh follows so the label changes in
  // the same frame.
  if (setup_.kind == Kind::Rewarded && !completed_ && elapsed_ >= setup_.countdown - 1e-4f) {
    completed_ = true;
    if (setup_.onReward) setup_.onReward();
  }
  Refresh();
}

// Works from the clock and flags alone, so Open can call it before the first Update.
void HouseAdCard::Refresh() {
  Text* timer = timerText_.get();
  Object* close = closeBtn_.get();
  if (setup_.kind == Kind::Rewarded) {
    if (timer)
      timer->text = completed_ ? StringTable::Format("ad.rewarded.done", {RewardText(setup_.placement)})
                               : StringTable::Format("ad.rewarded.countdown",
                                                     {RewardText(setup_.placement),
                                                      std::to_string(Seconds(setup_.countdown - elapsed_))});
    // Returns without touching the close button, so a rewarded card keeps it from the start; an
    // early press meets the question instead.
    return;
  }
  // With a closeDelay of 5 the label counts from 5 down to 1 while the button is hidden, then
  // empties as the button appears. A delay of 0 can be closed at once.
  const bool closable = elapsed_ >= setup_.closeDelay - 1e-4f;
  if (close && close->activeSelf() != closable) close->SetActive(closable);
  if (timer)
    timer->text = closable ? ""
                           : StringTable::Format("ad.close_in",
                                                 {std::to_string(Seconds(setup_.closeDelay - elapsed_))});
}

void HouseAdCard::PressedCloseBtn() {
  if (closed_) return;
  if (setup_.kind != Kind::Rewarded) {
    // The delay is tested here as well, so the rule does not rest on the button being hidden.
    if (elapsed_ >= setup_.closeDelay - 1e-4f) Finish();
    return;
  }
  // The question comes once per card: after "keep watching", the next close leaves at once, and
  // onClose hears false if the countdown has not ended.
  if (completed_ || asked_) {
    Finish();
    return;
  }
  // asked_ stays set for good, while asking_ lasts only as long as the question is up.
  asked_ = true;
  asking_ = true;
  if (Object* a = ask_.get()) a->SetActive(true);
}

// Update picks up from the same elapsed_, so no watched time is lost.
void HouseAdCard::PressedKeepWatchingBtn() {
  asking_ = false;
  if (Object* a = ask_.get()) a->SetActive(false);
}

// The question opens only before the reward and the clock stands still under it, so leaving this
// way reports false to onClose.
void HouseAdCard::PressedStopBtn() {
  if (!asking_) return;
  asking_ = false;
  Finish();
}

// Uses the same wrap as Open, so the player is taken to the feature that was advertised.
game::feature_links::Feature HouseAdCard::feature() const {
  return game::feature_links::Feature(((setup_.offer % kOfferCount) + kOfferCount) % kOfferCount);
}

void HouseAdCard::PressedOffer() {
  if (closed_) return;
  // A video pays only at its end: leaving earlier would lose what the player is watching for.
  const game::feature_links::Access access =
      setup_.kind == Kind::Rewarded && !completed_ ? game::feature_links::Access{false, Tr("ad.after_video")}
                                                   : game::feature_links::Check(feature());
  // A refused tap leaves the card open and does not reach onClick.
  if (!access.open) {
    if (Text* label = offerText_.get()) {
      label->text = access.why;
      if (trace::Enabled()) trace::Emit({{"type", "label"}, {"name", "OfferBtn"}, {"text", label->text}});
    }
    return;
  }
  // Only a tap that takes the player somewhere counts as a click.
  if (onClick) onClick();
  Finish(true);
}

void HouseAdCard::Finish(bool go) {
  if (closed_) return;
  // Set before Hide and the callbacks, so a call that comes back here from one of them returns at
  // once.
  closed_ = true;
  // Moved to locals and cleared, so the setup no longer holds the callbacks when they run.
  auto onClose = std::move(setup_.onClose);
  auto onGo = std::move(setup_.onGo);
  setup_.onClose = nullptr;
  setup_.onGo = nullptr;
  const bool done = completed_;
  Hide();
  // onClose hears whether the reward was earned, and comes before onGo, so the advert is over
  // before the game moves to the feature.
  if (onClose) onClose(done);
  if (go && onGo) onGo(feature());
}

}  // namespace hh::platform
