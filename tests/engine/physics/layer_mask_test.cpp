#include "engine/physics/layer_mask.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace hh {
namespace {

class LayerMaskTest : public ::testing::Test {
 protected:
  // Layer names are the program's: start from none, whoever named them before.
  void SetUp() override {
    LayerMask::ResetLayerNames();
    Debug::SetStderrEcho(false);
  }
  void TearDown() override {
    LayerMask::ResetLayerNames();
    Debug::SetStderrEcho(true);
  }
};

TEST_F(LayerMaskTest, NamesMapToLayersAndMasks) {
  ASSERT_TRUE(LayerMask::SetLayerName(8, "Character"));
  ASSERT_TRUE(LayerMask::SetLayerName(31, "Goal"));
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Character"), 8);
  EXPECT_EQ(LayerMask::LayerToName(31), "Goal");
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // Layer 31 is the sign bit: masks stay plain ints, as the data writes them.
  EXPECT_EQ(LayerMask::GetMask("Character", "Goal"), int((1u << 8) | (1u << 31)));
  // An unknown name adds no bit instead of spoiling the mask.
  EXPECT_EQ(LayerMask::GetMask("Character", "Nope"), 1 << 8);
  EXPECT_TRUE(LayerMask(LayerMask::GetMask("Goal")).Contains(31));
  // A mask of -1 has all 32 bits set, yet a layer outside 0..31 is not contained; the number
  // cannot simply be used as a shift.
  EXPECT_FALSE(LayerMask(-1).Contains(32));
  EXPECT_FALSE(LayerMask(-1).Contains(-1));
}

TEST_F(LayerMaskTest, BadNamesAreRefusedAndKeepTheOldOnes) {
  ASSERT_TRUE(LayerMask::SetLayerName(9, "Wall"));
  EXPECT_FALSE(LayerMask::SetLayerName(10, "Wall"));  // a name belongs to one layer
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
  EXPECT_FALSE(LayerMask::SetLayerName(-1, "Neg"));
  EXPECT_EQ(LayerMask::NameToLayer("Wall"), 9);
  EXPECT_EQ(LayerMask::LayerToName(10), "");
  ASSERT_TRUE(LayerMask::SetLayerName(9, "Blocker"));  // renaming frees the old name
  EXPECT_EQ(LayerMask::NameToLayer("Wall"), -1);
}

}  // namespace
}  // namespace hh
