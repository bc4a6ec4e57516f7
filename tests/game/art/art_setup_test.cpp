/*
 * Checks the art by the names the game looks it up with: skeleton rigs, pictures and particle
 * effects. RegisterArt runs once before the first test, and the tests then query the shared
 * registries it leaves behind. The Needs table drives two of them: one looks each listed name up
 * in the loaded skeleton data, the other poses a player per skin and compares what Drawn collects.
 * The remaining tests walk the rig files on disk, dress a pet in steps, build effect templates and
 * compare the shapes of the goal signs.
 */
#include "game/art/art_setup.h"

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/picture_registry.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/skeleton/skeleton_player.h"
#include "game/art/vfx_art.h"

namespace hh::game::art {
namespace {

// One row of the table: a rig and the names that must be found in it. An empty list asks nothing,
// as with the slots of "male_win".
struct RigNeeds {
  std::string rig;
  std::vector<std::string> skins;
  std::vector<std::string> animations;
  std::vector<std::string> slots;
};

// Both ends are included, so ("skin", 0, 5) gives six names, skin0 to skin5, and a "to" below
// "from" gives none.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// Three rooms with five variants each: 15 names from room0_0 to room2_4, the form in which the
// decor rig names its skins.
std::vector<std::string> Rooms() {
  std::vector<std::string> out;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 5; ++k) out.push_back("room" + std::to_string(r) + "_" + std::to_string(k));
  return out;
}

// What the game asks of each rig by name.
const std::vector<RigNeeds>& Needs() {
  // Built on the first call and kept, so the returned reference stays valid for the callers'
  // loops.
  static const std::vector<RigNeeds> needs = {
      {"male", Numbered("skin", 0, 5), {"idle", "run", "win", "slide"}, {"face"}},
      {"female", Numbered("skin", 0, 2), {"idle", "run", "win", "slide"}, {"face"}},
      {"male_win", Numbered("win", 0, 5), {"win", "idle"}, {}},
      {"female_win", Numbered("win", 0, 2), {"win", "idle"}, {}},
      {"pet", Numbered("skin", 1, 8), {"idle", "win"}, {"m", "face", "heart"}},
      {"toilet", Numbered("toilet", 0, 5), {"idle"}, {}},
      {"monster", {"blue", "green", "orange"}, {"walk", "idle"}, {}},
      {"decor", Rooms(), {"appear", "idle"}, {}},
  };
  return needs;
}

class Art : public ::testing::Test {
 protected:
  // Runs once for the suite rather than per test, so what one test changed in the registries would
  // be seen by the next.
  static void SetUpTestSuite() { RegisterArt(); }
};

// The pictures a skin shows at its setup pose, in drawing order, and how many shapes they hold.
std::vector<uint64_t> Drawn(SkeletonPlayer& p, size_t& shapes) {
  DrawList list;
  p.DrawSkeleton(list, Affine2{});
  std::vector<uint64_t> ids;
  shapes = 0;
  for (auto& c : list.commands()) {
    // The index is used to look into pictures(), which makes sense for picture commands alone;
    // other kinds are skipped before it is read.
    if (c.kind != DrawList::Command::Kind::Picture) continue;
    ids.push_back(list.pictures()[size_t(c.index)]->id());
    shapes += list.pictures()[size_t(c.index)]->shapes().size();
  }
  return ids;
}

TEST_F(Art, EveryRigFileLoadsAndNamesOnlyRegisteredPictures) {
  for (auto& entry : std::filesystem::directory_iterator(Resources::AssetsDir() + "/rigs")) {
    SCOPED_TRACE(entry.path().string());
    std::string error;
    auto data = SkeletonJson::ReadFile(entry.path().string(), &error);
    // An assertion, not an expectation: data is dereferenced just below, so an unreadable file
    // ends the test with the reader's message.
    ASSERT_TRUE(data) << error;
    for (auto& skin : data->skins) {
      for (auto& [key, attachment] : skin.attachments()) {
        // An attachment that carries its own shapes is drawn from those, so its picture name needs
        // no registry entry.
        if (attachment.shapes) continue;
        EXPECT_TRUE(PictureRegistry::Has(attachment.picture))
            << skin.name() << "/" << data->slots[size_t(key.first)].name << ": " << attachment.picture;
      }
    }
  }
}

TEST_F(Art, RigsHaveTheSkinsAnimationsAndSlotsTheGameAsksFor) {
  for (const RigNeeds& n : Needs()) {
    SCOPED_TRACE(n.rig);
    auto data = SkeletonDataAsset::Get(n.rig)->GetSkeletonData();
    for (auto& s : n.skins) EXPECT_TRUE(data->FindSkin(s)) << s;
    for (auto& a : n.animations) EXPECT_TRUE(data->FindAnimation(a)) << a;
    // FindSlot gives an index, so 0 is a valid find and a negative value means the slot is
    // missing.
    for (auto& s : n.slots) EXPECT_GE(data->FindSlot(s), 0) << s;
  }
  // Footsteps: the characters' run and the monsters' walk.
  for (auto [rig, animation] : {std::pair{"male", "run"}, {"female", "run"}, {"monster", "walk"}}) {
    // The step sound hangs on an event named "walk" inside the animation, also in the characters'
    // "run"; an animation without it would play with silent feet.
    const Animation* a = SkeletonDataAsset::Get(rig)->GetSkeletonData()->FindAnimation(animation);
    ASSERT_TRUE(a);
    EXPECT_TRUE(std::any_of(a->events.begin(), a->events.end(), [](const Event& e) {
      return e.name == "walk";
    })) << rig;
  }
}

TEST_F(Art, EverySkinDrawsAndNoTwoSkinsOfARigLookAlike) {
  for (const RigNeeds& n : Needs()) {
    SCOPED_TRACE(n.rig);
    // A look is the ordered list of picture ids. Two skins that show the same pictures in the same
    // order count as alike, even if they place them differently.
    std::set<std::vector<uint64_t>> looks;
    for (auto& skin : n.skins) {
      SkeletonPlayer p;
      p.skeletonDataAsset = SkeletonDataAsset::Get(n.rig);
      p.initialSkinName = skin;
      p.Initialize(true);
      size_t shapes = 0;
      auto drawn = Drawn(p, shapes);
      EXPECT_GE(shapes, 3u) << skin;
      // insert reports false in second when an equal list is already in the set, which is how a
      // duplicate look shows up.
      EXPECT_TRUE(looks.insert(drawn).second) << skin << " looks like another skin";
    }
  }
}

TEST_F(Art, PetsCanBeDressedAsThePetModeDressesThem) {
  SkeletonPlayer p;
  p.skeletonDataAsset = SkeletonDataAsset::Get("pet");
  p.initialSkinName = "skin1";
  p.Initialize(true);
  // The second pass starts from the state the first one left, with "m" empty and "heart" shown. It
  // therefore also proves that SetSlotsToSetupPose brings the slots back after a change of skin.
  for (const char* skin : {"skin3", "skin8"}) {
    EXPECT_TRUE(p.skeleton().SetSkin(skin));
    p.skeleton().SetSlotsToSetupPose();
    p.Update(0);
    EXPECT_NE(p.skeleton().FindSlot("m")->attachment, nullptr);
    EXPECT_EQ(p.skeleton().FindSlot("heart")->attachment, nullptr);
    // Arrival: the home attachments, then "m" emptied.
    EXPECT_TRUE(p.skeleton().SetAttachment("face", "face_happy"));
    EXPECT_TRUE(p.skeleton().SetAttachment("heart", "heart"));
    EXPECT_TRUE(p.skeleton().SetAttachment("m", ""));
    p.AnimationState().SetAnimation(0, "win", true);
    // The animation gets 0.3 s to run because it could set attachments itself; the two checks
    // below fail if "win" puts "m" back or takes the heart away.
    p.Update(0.3f);
    EXPECT_EQ(p.skeleton().FindSlot("m")->attachment, nullptr);
    EXPECT_NE(p.skeleton().FindSlot("heart")->attachment, nullptr);
  }
}

TEST_F(Art, EveryEffectHasAPresetAndATemplate) {
  std::vector<std::string> names = EffectNames();
  for (auto& b : BrushEffectNames()) names.push_back(b);
  for (const char* required : {"VFX/VFX_Confetti", "VFX/VFX_Male_Win", "VFX/VFX_Female_Win", "VFX/VFX_Trap",
                               "VFX/VFX_Fighting", "VFX/VFX_ToiletGold", "VFX/Brush0"})
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
  for (auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_NE(ParticleSystem::FindPreset(name), nullptr);
    const Template* t = Resources::Load(name);
    ASSERT_NE(t, nullptr);
    // The built tree must stay in scope while ps is used, since the component belongs to it.
    auto tree = t->build();
    auto* ps = tree->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->preset, name);
  }
}

TEST_F(Art, GoalSignsDifferInShapeNotOnlyColour) {
  auto male = PictureRegistry::Find("Goal/SignMale"), female = PictureRegistry::Find("Goal/SignFemale"),
       both = PictureRegistry::Find("Goal/SignBoth");
  ASSERT_TRUE(male && female && both);
  // Outlines: a square, a circle of the same height, a pill twice as wide.
  EXPECT_NEAR(male->size().x, male->size().y, 0.05f);
  // The pill is drawn about twice as wide as it is high; 1.4 leaves room for changes in its
  // proportions while still telling it from a square or circle.
  EXPECT_GT(both->size().x, 1.4f * both->size().y);
  // Plate paths: the square has straight edges (line verbs), the circle none.
  auto lines = [](const Picture& p) {
    // Looks at the first shape alone, which is the plate; the symbol shapes after it may contain
    // lines on either sign.
    const auto& verbs = p.shapes().front().path.verbs();
    return std::count(verbs.begin(), verbs.end(), Path::Verb::LineTo);
  };
  EXPECT_GT(lines(*male), 0);
  EXPECT_EQ(lines(*female), 0);
  // Symbols: one figure on each single sign, two on the shared one.
  EXPECT_GT(both->shapes().size(), male->shapes().size());
}

}  // namespace
}  // namespace hh::game::art
