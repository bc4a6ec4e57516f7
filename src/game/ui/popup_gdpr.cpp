/*
 * Asks for advert consent and holds back the start-up until there is an answer. SetUp goes
 * straight to LoadData when an answer is stored; otherwise it shows the popup, and either button
 * leads through Answer to the same LoadData call.
 */
#include "game/ui/popup_gdpr.h"

#include "engine/scene/object.h"
#include "engine/storage/player_prefs.h"
#include "engine/trace/trace.h"
#include "game/core/loading_manager.h"
#include "game/ui/animated_button.h"

namespace hh::game {
namespace {
void TraceShown(bool shown) {
  if (trace::Enabled())
    trace::Emit({{"type", "menu"}, {"name", "PopupGDPR"}, {"op", shown ? "show" : "hide"}});
}
}  // namespace

void PopupGDPR::SetUp(LoadingManager* manager) {
  loadingManager = manager;
  // Having the key is enough: a stored refusal skips the question just as an agreement does.
  if (PlayerPrefs::HasKey(kConsentKey)) {
    if (manager) manager->LoadData();
    return;
  }
  gameObject()->SetActive(true);
  TraceShown(true);
  // Rewired from scratch, so a second set-up never answers twice.
  if (AnimatedButton* b = btnAgree.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnClickAgree(); });
  }
  if (AnimatedButton* b = btnNoAgree.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnClikNoAgree(); });
  }
}

void PopupGDPR::OnClickAgree() {
  Answer(kAgreed);
}
void PopupGDPR::OnClikNoAgree() {
  Answer(kDeclined);
}

void PopupGDPR::Answer(int value) {
  // The answer is stored before loading starts, so anything LoadData runs can already read it.
  PlayerPrefs::SetInt(kConsentKey, value);
  gameObject()->SetActive(false);
  TraceShown(false);
  if (LoadingManager* manager = loadingManager.get()) manager->LoadData();
}

}  // namespace hh::game
