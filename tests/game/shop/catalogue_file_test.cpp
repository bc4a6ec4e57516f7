/*
 * Tests the catalogue reader at three levels: the shipped files against the skins of their rigs,
 * the parsers on small json texts, and the loading of a folder in which one file is broken. The
 * parsers take a parsed document, a file name for the messages and a string that receives the
 * fault, and their result tests false on failure. Catalogues::Load gathers such faults in problems
 * and still fills the catalogues whose files are sound.
 */
#include "game/shop/catalogue_file.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "game/shop/catalogues.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

using nlohmann::json;

// Collects the skin names from the rig's own skeleton data, so the catalogue is compared with what
// can really be drawn.
std::set<std::string> SkinsOf(const std::string& rig) {
  std::set<std::string> out;
  for (const Skin& skin : SkeletonDataAsset::Get(rig)->GetSkeletonData()->skins) out.insert(skin.name());
  return out;
}

// What the shops, the rooms and the first-start grants need of the shipped data, and that every
// name in it is a skin its rig has: a typo would show the rig's default look without a word.
TEST(CatalogueFileTest, TheShippedCataloguesLoadAndNameSkinsTheirRigsHave) {
  testing::TraceRecorder quiet;
  const Catalogues c = Catalogues::Load(Resources::AssetsDir() + "/catalogues");
  // Stops here on any problem, because the counts and loops below would say little about a
  // half-loaded catalogue.
  ASSERT_TRUE(c.problems.empty()) << c.problems.front();
  // The first start grants male skins 0 to 5 and female skins 0 to 2, so six and three are the
  // fewest entries that keep these indices valid.
  ASSERT_GE(c.SkinCount(eTypeCharacter::Male), 6);
  ASSERT_GE(c.SkinCount(eTypeCharacter::Female), 3);
  ASSERT_GE(c.ToiletCount(), 6);
  ASSERT_EQ(c.RoomCount(), 3);
  // Each character has two rigs, and an item names a skin in both: id in the ordinary rig and
  // idWin in the win rig. Male and female names are looked up separately, since a name may exist
  // in one rig only.
  const struct {
    int table;
    const char *rig, *winRig;
  } tables[] = {{0, "male", "male_win"}, {1, "female", "female_win"}};
  for (const auto& t : tables) {
    const auto skins = SkinsOf(t.rig), wins = SkinsOf(t.winRig);
    for (const InfoItem& item : c.shopSkinAsset.dataItems[size_t(t.table)].infoItems) {
      EXPECT_TRUE(skins.count(item.id)) << t.rig << " has no skin " << item.id;
      EXPECT_TRUE(wins.count(item.idWin)) << t.winRig << " has no skin " << item.idWin;
    }
  }
  const auto toilets = SkinsOf("toilet");
  for (const InfoToilet& t : c.shopToiletAsset.infoToilets) EXPECT_TRUE(toilets.count(t.id)) << t.id;
  const auto decor = SkinsOf("decor");
  for (const DataRoomObj& room : c.roomAsset.dataRoomObjs) {
    EXPECT_GE(room.infoRoomObjs.size(), 5u) << room.title;
    for (const InfoRoomObj& o : room.infoRoomObjs) EXPECT_TRUE(decor.count(o.skin)) << o.skin;
  }
}

TEST(CatalogueFileTest, ReadsEveryFieldOfEachAsset) {
  std::string message;
  // The second table leaves out eTypeCharacter and must still come out as Female, because its
  // position decides. The top-level "comment" key is accepted, though an unknown field inside an
  // item is an error in the test of bad files.
  auto skins = CatalogueFile::ParseSkins(json::parse(R"({
    "dataItems": [{"eTypeCharacter": "Male", "infoItems": [{"id": "a", "idWin": "wa", "price": 5}, {"id": "b", "idWin": "wb"}]},
                  {"infoItems": [{"id": "c", "idWin": "wc"}]}],
    "maleHiddenSkins": [1], "comment": "two male, one female"})"),
                                         "skins.json", message);
  ASSERT_TRUE(skins) << message;
  EXPECT_EQ(skins->Skin(eTypeCharacter::Male, 1).idWin, "wb");
  EXPECT_EQ(skins->Skin(eTypeCharacter::Male, 0).price, 5);
  EXPECT_EQ(skins->Skin(eTypeCharacter::Female, 0).id, "c");
  EXPECT_EQ(skins->dataItems[1].eTypeCharacter, eTypeCharacter::Female);
  EXPECT_EQ(skins->maleHiddenSkins, std::vector<int>{1});

  auto rooms = CatalogueFile::ParseRooms(
      json::parse(
          R"({"dataRoomObjs": [{"ID": 0, "title": "Bath", "infoRoomObjs": [{"price": 50, "skin": "r0"}, {"skin": "r1"}]}]})"),
      "rooms.json", message);
  ASSERT_TRUE(rooms) << message;
  EXPECT_EQ(rooms->dataRoomObjs[0].infoRoomObjs[0].price, 50);
  EXPECT_EQ(rooms->dataRoomObjs[0].infoRoomObjs[1].price, 0) << "no price: an advert unlocks it";

  // lookDirection is given as true because false is its default and would pass even if the field
  // were never read.
  auto sets = CatalogueFile::ParseSkinSets(json::parse(R"({
    "skinSetDatas": [{"Id": 3, "walkerSkeletonDataAssets": ["pet"], "home1Sprites": ["H0"], "lookDirection": true}],
    "petSkinSetDatas": [{"skinNames": ["skin1", "skin2"],
                         "attachments": [{"attachments": [{"t1": "m", "t2": "m_drop"}, {"t1": "heart", "t2": ""}]}],
                         "homeAttachments": []}]})"),
                                           "skin_sets.json", message);
  ASSERT_TRUE(sets) << message;
  EXPECT_EQ(sets->skinSetDatas[0].Id, 3);
  // The file gives only the name "pet". The parser resolves it to the same asset pointer that Get
  // returns, so a comparison of pointers is enough.
  EXPECT_EQ(sets->skinSetDatas[0].walkerSkeletonDataAssets[0], SkeletonDataAsset::Get("pet"));
  EXPECT_TRUE(sets->skinSetDatas[0].lookDirection);
  const auto& pairs = sets->petSkinSetDatas[0].attachments[0].attachments;
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (Pair<std::string, std::string>{"m", "m_drop"}));
  EXPECT_EQ(pairs[1].t2, "") << "an empty attachment empties its slot";
}

// Every message has the same form: the file, the path to the faulty value inside the document,
// then what was expected there. A missing field is reported at the object that lacks it, an
// unknown field at its own path.
TEST(CatalogueFileTest, ABadFileNamesThePlaceAndTheFault) {
  enum Kind { Skins, Toilets, Rooms, Sets };
  struct Case {
    Kind kind;
    const char* text;
    const char* message;
  };
  const std::string good = R"({"id": "a", "idWin": "w"})";
  // Some limits depend on the rest of the document. With one female skin, a hidden index may only
  // run from 0 to 0, so 1 is refused. A room's ID must equal its position, so a first room with ID
  // 1 gets the same range. Prices have fixed bounds, and 1.5 fails with the same message as
  // 99999999 because it is not whole.
  const std::vector<Case> cases = {
      {Skins, "[]", "/: expected an object"},
      {Skins, R"({"dataItems": [{"infoItems": [{"id": "a", "idWin": "w"}]}]})",
       "/dataItems: needs at least 2 entries"},
      {Skins,
       R"({"dataItems": [{"infoItems": [{"id": "a", "idWin": "w"}]}, {"infoItems": [{"id": "a", "idWin": "w"}]}, {"infoItems": []}]})",
       "/dataItems: exactly two tables: 0 male, 1 female"},
      {Skins, R"({"dataItems": [{"infoItems": []}, {"infoItems": [{"id": "a", "idWin": "w"}]}]})",
       "/dataItems/0/infoItems: needs at least 1 entry"},
      {Skins,
       R"({"dataItems": [{"eTypeCharacter": "Female", "infoItems": [{"id": "a", "idWin": "w"}]}, {"infoItems": [{"id": "a", "idWin": "w"}]}]})",
       "/dataItems/0/eTypeCharacter: table 0 is \"Male\""},
      {Skins, R"({"dataItems": [{"infoItems": [{"id": "a"}]}, {"infoItems": [{"id": "a", "idWin": "w"}]}]})",
       "/dataItems/0/infoItems/0: missing \"idWin\""},
      {Skins,
       R"({"dataItems": [{"infoItems": [{"id": "", "idWin": "w"}]}, {"infoItems": [{"id": "a", "idWin": "w"}]}]})",
       "/dataItems/0/infoItems/0/id: expected a non-empty name"},
      {Skins,
       R"({"dataItems": [{"infoItems": [{"id": "a", "idWin": "w", "prise": 3}]}, {"infoItems": [{"id": "a", "idWin": "w"}]}]})",
       "/dataItems/0/infoItems/0/prise: unknown field \"prise\""},
      {Skins,
       R"({"dataItems": [{"infoItems": [{"id": "a", "idWin": "w"}]}, {"infoItems": [{"id": "a", "idWin": "w"}]}], "femaleHiddenSkins": [1]})",
       "/femaleHiddenSkins/0: expected a whole number from 0 to 0"},
      {Toilets, R"({"infoToilets": []})", "/infoToilets: needs at least 1 entry"},
      {Toilets, R"({"infoToilets": [{"id": "t", "price": 1.5}]})",
       "/infoToilets/0/price: expected a whole number from -1000000 to 1000000"},
      {Toilets, R"({"infoToilets": [{"id": 7}]})", "/infoToilets/0/id: expected a non-empty name"},
      {Rooms, R"({"dataRoomObjs": [{"ID": 1, "title": "x", "infoRoomObjs": [{"skin": "s"}]}]})",
       "/dataRoomObjs/0/ID: expected a whole number from 0 to 0"},
      {Rooms,
       R"({"dataRoomObjs": [{"ID": 0, "title": "x", "infoRoomObjs": [{"price": 99999999, "skin": "s"}]}]})",
       "/dataRoomObjs/0/infoRoomObjs/0/price: expected a whole number from -1000000 to 1000000"},
      {Rooms, R"({"dataRoomObjs": [{"ID": 0, "infoRoomObjs": [{"skin": "s"}]}]})",
       "/dataRoomObjs/0: missing \"title\""},
      {Sets, R"({"petSkinSetDatas": [{"skinNames": []}]})",
       "/petSkinSetDatas/0/skinNames: needs at least 1 entry"},
      {Sets,
       R"({"petSkinSetDatas": [{"skinNames": ["a"], "attachments": [{"attachments": [{"t1": "m"}]}]}]})",
       "/petSkinSetDatas/0/attachments/0/attachments/0: missing \"t2\""},
      {Sets, R"({"skinSetDatas": [{"lookDirection": 1}]})",
       "/skinSetDatas/0/lookDirection: expected true or false"},
  };
  for (const Case& c : cases) {
    // Adds the json text to any failure below, since the cases share the same two checks.
    SCOPED_TRACE(c.text);
    // Fresh for each case, so a parser that fails without filling it cannot pass on the message of
    // the case before.
    std::string message;
    // All the texts are valid json, so parsing cannot throw here and the fault must be found by
    // the catalogue parser.
    const json doc = json::parse(c.text);
    bool ok = true;
    switch (c.kind) {
      case Skins:
        ok = bool(CatalogueFile::ParseSkins(doc, "f.json", message));
        break;
      case Toilets:
        ok = bool(CatalogueFile::ParseToilets(doc, "f.json", message));
        break;
      case Rooms:
        ok = bool(CatalogueFile::ParseRooms(doc, "f.json", message));
        break;
      case Sets:
        ok = bool(CatalogueFile::ParseSkinSets(doc, "f.json", message));
        break;
    }
    EXPECT_FALSE(ok);
    // Compares the full text, so a change in wording, path or prefix shows up here.
    EXPECT_EQ(message, std::string("Catalogue: f.json: ") + c.message);
  }
}

// A broken file is reported with its line, and only that catalogue is left empty.
TEST(CatalogueFileTest, ABrokenFileLeavesOnlyItsCatalogueEmpty) {
  testing::TempDataFolder dir;
  testing::TraceRecorder trace;
  const std::string src = Resources::AssetsDir() + "/catalogues/";
  // Three sound files are copied from the shipped assets. The toilets file is written by hand
  // below.
  for (const char* f : {Catalogues::kSkinsFile, Catalogues::kRoomsFile, Catalogues::kSkinSetsFile})
    std::filesystem::copy_file(src + f, dir / f);
  testing::WriteAll(dir / Catalogues::kToiletsFile, "{\n  \"infoToilets\": [\n    {\"id\": \"t0\",}\n]}");
  const Catalogues c = Catalogues::Load(dir.path().string());
  ASSERT_EQ(c.problems.size(), 1u);
  // Searches for a part of the message only, as the text around it is not fixed by this test.
  EXPECT_NE(c.problems[0].find("toilets.json: line 3, column 17: not valid JSON"), std::string::npos)
      << c.problems[0];
  // Each problem is also logged as an error, once and with the same text.
  EXPECT_EQ(trace.Logs("error"), c.problems);
  EXPECT_EQ(c.ToiletCount(), 0);
  EXPECT_EQ(c.shopToiletAsset.Toilet(0).id, "") << "an empty catalogue answers with no name";
  EXPECT_GE(c.SkinCount(eTypeCharacter::Male), 6);
  EXPECT_EQ(c.RoomCount(), 3);
}

}  // namespace
}  // namespace hh::game
