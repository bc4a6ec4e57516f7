/*
 * Checks that the registered art holds what the game asks for by name, and that it looks right
 * once drawn. The fixture registers the art a single time, and the tests then read it back through
 * the picture registry, the rig assets, the particle presets and the templates. One table of
 * skins, animations and slots drives both the test that rigs have those names and the test that
 * their skins look different. Colour and shape tests rasterize a picture with a fixed transform
 * and read chosen pixels, so they depend on where the drawing lands in the image.
 */
#include "game/art/art_setup.h"

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/picture_registry.h"
#include "engine/render/svg_image.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/skeleton/skeleton_player.h"
#include "game/art/art_files.h"
#include "game/art/vfx_art.h"
#include "support/storage_fixture.h"

namespace hh::game::art {
namespace {

using hh::testing::TraceRecorder;

// An empty list asks nothing of the rig, because the loops over it run zero times.
struct RigNeeds {
  std::string rig;
  std::vector<std::string> skins;
  std::vector<std::string> animations;
  std::vector<std::string> slots;
};

// Both ends are included: Numbered("skin", 1, 8) gives the eight names skin1 to skin8.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// Three rooms of five skins give 15 names, from room0_0 to room2_4.
std::vector<std::string> Rooms() {
  std::vector<std::string> out;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 5; ++k) out.push_back("room" + std::to_string(r) + "_" + std::to_string(k));
  return out;
}

// What the game asks of each rig by name.
const std::vector<RigNeeds>& Needs() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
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
  // Runs once before the first test of the suite, so the tests share one set of registered art and
  // a change made to it by one would be seen by the next.
  static void SetUpTestSuite() { RegisterArt(); }
};

// What a skin shows at its setup pose, in drawing order: each picture's file, id and stylesheet
// (two skins drawn from the same files in the same colours look alike). `drawable` counts the
// pictures whose files load.
std::vector<uint64_t> Drawn(SkeletonPlayer& p, size_t& drawable) {
  DrawList list;
  p.DrawSkeleton(list, Affine2{});
  std::vector<uint64_t> looks;
  // Reset here, so a caller may pass the same counter again.
  drawable = 0;
  for (auto& c : list.commands()) {
    if (c.kind != DrawList::Command::Kind::Picture) continue;
    const Picture& picture = *list.pictures()[size_t(c.index)];
    // A picture without a file has no such key and is told apart by its own id.
    looks.push_back(picture.svg() ? picture.svg()->key() : picture.id());
    // A file that fails to load still adds to the look but not to the count, so a skin of broken
    // files has a look and zero drawable pictures.
    if (picture.svg() && picture.svg()->Load()) ++drawable;
  }
  return looks;
}

TEST_F(Art, EveryPictureOfTheManifestLoadsWithItsStylesheet) {
  // Starts recording before the first load, so that errors logged while loading are caught below.
  TraceRecorder trace;
  int pictures = 0;
  for (const std::string& name : PictureRegistry::Names()) {
    const SvgImage* svg = PictureRegistry::Find(name)->svg();
    if (!svg) continue;
    ++pictures;
    EXPECT_TRUE(svg->Load()) << name << ": " << svg->error();
  }
  // Without this, a registry with no file pictures would pass, since the loop would check nothing.
  EXPECT_GT(pictures, 300);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(trace.Logs("error").empty()) << trace.Logs("error").front();
}

TEST_F(Art, EveryRigFileLoadsAndNamesOnlyRegisteredPictures) {
  for (auto& entry : std::filesystem::directory_iterator(Resources::AssetsDir() + "/rigs")) {
    SCOPED_TRACE(entry.path().string());
    std::string error;
    auto data = SkeletonJson::ReadFile(entry.path().string(), &error);
    // Stops at the first rig that cannot be read, because the loops below need its data; a missing
    // picture only adds a failure and the search goes on.
    ASSERT_TRUE(data) << error;
    for (auto& skin : data->skins) {
      for (auto& [key, attachment] : skin.attachments()) {
        // An attachment that carries its own shapes needs no picture from the registry.
        if (attachment.shapes) continue;
        // The first half of an attachment's key is the index of its slot, used here to name the
        // slot in the message.
        EXPECT_TRUE(PictureRegistry::Has(attachment.picture))
            << skin.name() << "/" << data->slots[size_t(key.first)].name << ": " << attachment.picture;
      }
    }
  }
}

// Skins share a part's file and differ by their catalogue stylesheet: one CSS rule is the shirt.
TEST_F(Art, ASkinsShirtIsTheColourOfItsStylesheetsRule) {
  auto shirtAt = [](const std::shared_ptr<const Picture>& torso) {
    DrawList list;
    // The transform puts the picture's origin at pixel (50, 50), 100 pixels to a unit with y
    // flipped, so pixel (50, 25) shows the point (0, 0.25).
    list.PushTransform(Affine2{100, 0, 0, -100, 50, 50});  // the middle of the shirt at (50, 25)
    list.DrawPicture(torso);
    list.PopTransform();
    CairoRasterizer r;
    return UnpackPixel(r.DrawToImage(list, 100, 100)[25 * 100 + 50]);
  };
  const auto blue = PictureRegistry::Find("Male/0/Torso"), purple = PictureRegistry::Find("Male/3/Torso");
  ASSERT_TRUE(blue && blue->svg() && purple && purple->svg());
  // With the same file behind both, the colours compared below can differ only through the
  // stylesheets.
  EXPECT_EQ(blue->svg()->file(), purple->svg()->file());
  EXPECT_NE(StylesheetOf("Male/skin3")->find(".shirt { fill: #8e5bd9 }"), std::string::npos);
  const Color a = shirtAt(blue), b = shirtAt(purple);
  // The tolerance of 0.01 is about 2.5 steps of 255, while the two reds, 0x3d and 0x8e, lie 81
  // steps apart.
  EXPECT_NEAR(a.r, 0x3d / 255.0f, 0.01f);
  EXPECT_NEAR(b.r, 0x8e / 255.0f, 0.01f);
  EXPECT_NEAR(b.b, 0xd9 / 255.0f, 0.01f);

  const auto svg = purple->svg();
  // Same path, file and id, with one rule added at the end of the stylesheet: of two CSS rules
  // with equal selectors the later one wins, so the shirt must turn green. The picture is never
  // put in the registry, so other tests do not see it.
  const auto green = std::make_shared<const Picture>(Picture::FromSvg(
      "Test/GreenShirt", std::make_shared<const SvgImage>(svg->path(), svg->file(), svg->id(),
                                                         *StylesheetOf("Male/skin3") + " .shirt { fill: #00ff00 }")));
  const Color g = shirtAt(green);
  EXPECT_NEAR(g.g, 1.0f, 0.01f);
  EXPECT_NEAR(g.r, 0.0f, 0.01f);
  // A number past the known skins and an unknown group both give no stylesheet.
  EXPECT_FALSE(StylesheetOf("Male/skin99"));
  EXPECT_FALSE(StylesheetOf("Hat/skin0"));
}

// A pet's boy and girl share their files; the fur is the colour of the set's stylesheet rule.
TEST_F(Art, APetsFurIsTheColourOfItsSkinsStylesheetRule) {
  auto furAt = [](const char* name) {
    const auto body = PictureRegistry::Find(name);
    // An EXPECT, because gtest's ASSERT macros return void and cannot be used in a lambda that
    // returns a colour; a missing picture gives a clear colour instead.
    EXPECT_TRUE(body && body->svg()) << name;
    if (!body) return Color::Clear();
    DrawList list;
    // Pixel (20, 50) shows the point (-0.3, 0) of the picture.
    list.PushTransform(Affine2{100, 0, 0, -100, 50, 50});  // the back of the body at (20, 50)
    list.DrawPicture(body);
    list.PopTransform();
    CairoRasterizer r;
    return UnpackPixel(r.DrawToImage(list, 100, 100)[50 * 100 + 20]);
  };
  EXPECT_EQ(PictureRegistry::Find("Pet/BearM/Body")->svg()->file(),
            PictureRegistry::Find("Pet/BearF/Body")->svg()->file());
  ASSERT_TRUE(StylesheetOf("Pet/skin8"));
  EXPECT_NE(StylesheetOf("Pet/skin8")->find(".fur { fill: #a0785f }"), std::string::npos);
  const Color boy = furAt("Pet/BearM/Body"), girl = furAt("Pet/BearF/Body");
  // The reds are 139 and 160 of 255, about 0.08 apart, so swapped stylesheets would fail at a
  // tolerance of 0.01.
  EXPECT_NEAR(boy.r, 0x8b / 255.0f, 0.01f);
  EXPECT_NEAR(girl.r, 0xa0 / 255.0f, 0.01f);
  EXPECT_NEAR(girl.b, 0x5f / 255.0f, 0.01f);
  EXPECT_FALSE(StylesheetOf("Pet/skin99"));
}

TEST_F(Art, RigsHaveTheSkinsAnimationsAndSlotsTheGameAsksFor) {
  for (const RigNeeds& n : Needs()) {
    SCOPED_TRACE(n.rig);
    auto data = SkeletonDataAsset::Get(n.rig)->GetSkeletonData();
    for (auto& s : n.skins) EXPECT_TRUE(data->FindSkin(s)) << s;
    for (auto& a : n.animations) EXPECT_TRUE(data->FindAnimation(a)) << a;
    // FindSlot gives an index, and slot 0 is a valid answer; a negative one means there is no such
    // slot.
    for (auto& s : n.slots) EXPECT_GE(data->FindSlot(s), 0) << s;
  }
  // Footsteps: the characters' run and the monsters' walk.
  for (auto [rig, animation] : {std::pair{"male", "run"}, {"female", "run"}, {"monster", "walk"}}) {
    // The event is called "walk" in each of these animations, also in the characters' "run".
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
    // A new set for each rig, so only skins of the same rig are compared.
    std::set<std::vector<uint64_t>> looks;
    for (auto& skin : n.skins) {
      SkeletonPlayer p;
      // The asset and the skin are chosen before Initialize, which sets the player up from them.
      p.skeletonDataAsset = SkeletonDataAsset::Get(n.rig);
      p.initialSkinName = skin;
      p.Initialize(true);
      size_t drawable = 0;
      auto drawn = Drawn(p, drawable);
      EXPECT_GE(drawable, 1u) << skin;
      // The insert fails when an equal list is already in the set. Order counts: the same pictures
      // drawn in another order make a different look.
      EXPECT_TRUE(looks.insert(drawn).second) << skin << " looks like another skin";
    }
  }
}

TEST_F(Art, PetsCanBeDressedAsThePetModeDressesThem) {
  SkeletonPlayer p;
  p.skeletonDataAsset = SkeletonDataAsset::Get("pet");
  p.initialSkinName = "skin1";
  p.Initialize(true);
  for (const char* skin : {"skin3", "skin8"}) {
    EXPECT_TRUE(p.skeleton().SetSkin(skin));
    // On the second pass the slots still hold what the first one left, "m" empty and "heart"
    // filled; the checks below expect the new skin's setup pose with "m" shown and "heart" empty.
    p.skeleton().SetSlotsToSetupPose();
    p.Update(0);
    EXPECT_NE(p.skeleton().FindSlot("m")->attachment, nullptr);
    EXPECT_EQ(p.skeleton().FindSlot("heart")->attachment, nullptr);
    // Arrival: the home attachments, then "m" emptied.
    EXPECT_TRUE(p.skeleton().SetAttachment("face", "face_happy"));
    EXPECT_TRUE(p.skeleton().SetAttachment("heart", "heart"));
    EXPECT_TRUE(p.skeleton().SetAttachment("m", ""));
    // Playing "win" for 0.3 seconds must leave the attachments set by hand as they are.
    p.AnimationState().SetAnimation(0, "win", true);
    p.Update(0.3f);
    EXPECT_EQ(p.skeleton().FindSlot("m")->attachment, nullptr);
    EXPECT_NE(p.skeleton().FindSlot("heart")->attachment, nullptr);
  }
}

TEST_F(Art, EveryEffectHasAPresetAndATemplate) {
  std::vector<std::string> names = EffectNames();
  for (auto& b : BrushEffectNames()) names.push_back(b);
  // The loop below checks just the names the lists give, so an effect dropped from them would go
  // unnoticed without these required ones.
  for (const char* required : {"VFX/VFX_Confetti", "VFX/VFX_Male_Win", "VFX/VFX_Female_Win", "VFX/VFX_Trap",
                               "VFX/VFX_Fighting", "VFX/VFX_ToiletGold", "VFX/Brush0"})
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
  for (auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_NE(ParticleSystem::FindPreset(name), nullptr);
    const Template* t = Resources::Load(name);
    ASSERT_NE(t, nullptr);
    auto tree = t->build();
    auto* ps = tree->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // The built tree must carry the preset of its own name, or one effect would play as another.
    EXPECT_EQ(ps->preset, name);
  }
}

TEST_F(Art, GoalSignsDifferInShapeNotOnlyColour) {
  auto male = PictureRegistry::Find("Goal/SignMale"), female = PictureRegistry::Find("Goal/SignFemale"),
       both = PictureRegistry::Find("Goal/SignBoth");
  ASSERT_TRUE(male && female && both);
  // Outlines: a square, a circle of the same height, a pill twice as wide.
  EXPECT_NEAR(male->size().x, male->size().y, 0.05f);
  EXPECT_GT(both->size().x, 1.4f * both->size().y);
  // Drawn at 100 pixels a unit, centred: what a player sees with the colour taken away.
  auto grey = [](const Picture& p) {
    DrawList list;
    const glm::vec2 mid = (p.boundsMin() + p.boundsMax()) * 0.5f;
    // Moves the middle of the sign to pixel (60, 60), the centre of a 120 by 120 image, whatever
    // its bounds are, so the signs can be compared pixel by pixel.
    list.PushTransform(Affine2{100, 0, 0, -100, 60 - 100 * mid.x, 60 + 100 * mid.y});
    list.DrawPicture(PictureRegistry::Find(p.name()));
    list.PopTransform();
    CairoRasterizer r;
    std::vector<float> out;
    for (uint32_t px : r.DrawToImage(list, 120, 120)) {
      const Color c = UnpackPixel(px);
      // The weights add up to 1, so opaque white and a fully transparent pixel both give 1, and
      // opaque black gives 0.
      out.push_back(c.a * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) + (1 - c.a));  // over white
    }
    return out;
  };
  const auto m = grey(*male), f = grey(*female);
  // The square plate reaches into its corners, the round one does not.
  const size_t corner = size_t(60 - 29) * 120 + size_t(60 - 29);
  // The pixel is 29 left of and 29 above the centre, about 41 pixels away at 100 to a unit: inside
  // a square reaching 0.29 each way, outside a circle of radius under 0.41.
  EXPECT_LT(m[corner], 0.9f) << "ink in the square's corner";
  EXPECT_GT(f[corner], 0.95f) << "white in the circle's corner";
  // In grey alone the two signs still differ over a good part of their area.
  int differ = 0;
  // Counts pixels whose grey differs by more than 0.2; of the 14400 in the image, over 720 must.
  for (size_t i = 0; i < m.size(); ++i) differ += std::abs(m[i] - f[i]) > 0.2f;
  EXPECT_GT(differ, int(m.size() / 20));
}

}  // namespace
}  // namespace hh::game::art
