/*
 * Builds each listed popup from its registered template, without showing it, and walks the whole
 * object tree to check that the registry knows every picture named there. A popup is covered only
 * if its path is in the list.
 */
#include "game/ui/popup_menus.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/render/picture_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "game/game_setup.h"
#include "game/ui/ui_menu.h"

namespace hh::game {
namespace {

// Every picture a popup names is drawn, not replaced by a plain box.
TEST(PopupMenusTest, EveryTemplateBuildsAMenuWhosePicturesExist) {
  Engine engine;
  RegisterGame();
  for (const char* path : {"UI/TransitionModeMenu", "UI/BonusMenu", "UI/TrySkinMenu", "UI/BuildShowMenu",
                           "UI/SettingMenu", "UI/RateMenu", "UI/AdsUnavailablePopUp"}) {
    SCOPED_TRACE(path);
    const Template* t = Resources::Load(path);
    ASSERT_TRUE(t);
    auto tree = t->build();
    ASSERT_TRUE(tree);
    // Dropping the first three characters turns "UI/RateMenu" into "RateMenu", the name the root
    // object must carry.
    EXPECT_EQ(tree->name(), std::string(path).substr(3));
    if (tree->name() != "AdsUnavailablePopUp") {
      EXPECT_TRUE(tree->GetComponent<UIMenu>());
    }
    int pictures = 0;
    // A std::function lets the lambda call itself for the children; images with an empty sprite
    // name are passed over.
    std::function<void(Object*)> walk = [&](Object* o) {
      if (auto* img = o->GetComponent<Image>(); img && !img->sprite.empty()) {
        ++pictures;
        EXPECT_TRUE(PictureRegistry::Has(img->sprite)) << img->sprite << " on " << o->path();
      }
      for (int i = 0; i < o->childCount(); ++i) walk(o->GetChild(i));
    };
    walk(tree.get());
    // Without this, a tree with no named picture would pass unchecked.
    EXPECT_GT(pictures, 0);
  }
}

}  // namespace
}  // namespace hh::game
