#include "game/gameplay/rope/character_controller.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "game/profile/user_config.h"
#include "rope_level_fixture.h"

namespace hh::game::test {
namespace {

using RopeCharacterTest = RopeLevelFixture;

// The hanging body and the one at the toilet both wear what the shop says is worn, for either
// sex, as the drawing mode's characters do.
TEST_F(RopeCharacterTest, HangsAndWinsInTheWornSkin) {
  struct Case {
    const char* sex;
    int worn;
    const char* skin;
    const char* win;
  };
  for (const Case& c : {Case{"Male", 3, "skin3", "win3"}, Case{"Female", 2, "skin2", "win2"}}) {
    SCOPED_TRACE(c.sex);
    UserConfig& config = UserConfig::Instance();
    if (std::string(c.sex) == "Male")
      config.SetSkinMaleUsing(c.worn);
    else
      config.SetSkinFemaleUsing(c.worn);
    nlohmann::json data = OpenRopeLevel();
    data["character"] = {{"eTypeCharacter", c.sex}};
    PlayRope(data);
    Frames(2);
    ASSERT_TRUE(character() && character()->anim && character()->winAnim);
    EXPECT_EQ(character()->anim->skeleton().skinName(), c.skin);

    character()->Move({}, 0);
    for (int i = 0; i < 600 && !character()->atToilet(); ++i) Frames(1);
    ASSERT_TRUE(character()->atToilet());
    Frames(1);
    EXPECT_EQ(character()->winAnim->skeleton().skinName(), c.win);
  }
}

}  // namespace
}  // namespace hh::game::test
