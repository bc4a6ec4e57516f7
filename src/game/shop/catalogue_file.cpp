#include "game/shop/catalogue_file.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/skeleton/skeleton_data_asset.h"

namespace hh::game {
namespace {

using nlohmann::json;

struct Bad {
  std::string where, what;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw Bad{where, what};
}

const json& Object(const json& v, const std::string& at) {
  if (!v.is_object()) Fail(at, "expected an object");
  return v;
}

void Keys(const json& obj, const std::string& at, std::initializer_list<const char*> known) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = it.key() == "comment";
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) Fail(at + "/" + it.key(), "unknown field \"" + it.key() + "\"");
  }
}

const json& Need(const json& obj, const std::string& at, const char* key) {
  if (!obj.contains(key)) Fail(at, std::string("missing \"") + key + "\"");
  return obj[key];
}

// A list of at least `min` entries; a missing optional list reads as empty.
const json& List(const json& obj, const std::string& at, const char* key, size_t min, bool required = true) {
  static const json kEmpty = json::array();
  if (!obj.contains(key)) {
    if (required) Fail(at, std::string("missing \"") + key + "\"");
    return kEmpty;
  }
  const json& v = obj[key];
  const std::string where = at + "/" + key;
  if (!v.is_array()) Fail(where, "expected an array");
  if (v.size() < min)
    Fail(where, "needs at least " + std::to_string(min) + (min == 1 ? " entry" : " entries"));
  if (v.size() > CatalogueFile::kMaxEntries)
    Fail(where, "at most " + std::to_string(CatalogueFile::kMaxEntries) + " entries");
  return v;
}

template <class Fn>
void ForEach(const json& list, const std::string& at, Fn&& fn) {
  for (size_t i = 0; i < list.size(); ++i) fn(list[i], at + "/" + std::to_string(i), int(i));
}

int Int(const json& v, const std::string& at, int lo, int hi) {
  if (!v.is_number_integer()) Fail(at, "expected a whole number");
  const long long n = v.get<long long>();
  if (n < lo || n > hi)
    Fail(at, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return int(n);
}

int Price(const json& obj, const std::string& at) {
  return obj.contains("price")
             ? Int(obj["price"], at + "/price", -CatalogueFile::kMaxPrice, CatalogueFile::kMaxPrice)
             : 0;
}

bool Bool(const json& v, const std::string& at) {
  if (!v.is_boolean()) Fail(at, "expected true or false");
  return v.get<bool>();
}

// Names are looked up by skeletons and the picture registry; an empty one is always a slip.
std::string Name(const json& v, const std::string& at) {
  if (!v.is_string()) Fail(at, "expected a string");
  std::string s = v.get<std::string>();
  if (s.empty()) Fail(at, "a name cannot be empty");
  return s;
}

std::vector<std::string> Names(const json& list, const std::string& at) {
  std::vector<std::string> out;
  ForEach(list, at, [&](const json& v, const std::string& where, int) { out.push_back(Name(v, where)); });
  return out;
}

// Indices into a table of `count` entries.
std::vector<int> Indices(const json& obj, const std::string& at, const char* key, int count) {
  std::vector<int> out;
  ForEach(List(obj, at, key, 0, false), at + "/" + key,
          [&](const json& v, const std::string& where, int) { out.push_back(Int(v, where, 0, count - 1)); });
  return out;
}

PetAttachment Attachment(const json& v, const std::string& at) {
  Object(v, at);
  Keys(v, at, {"attachments"});
  PetAttachment out;
  ForEach(List(v, at, "attachments", 0), at + "/attachments",
          [&](const json& p, const std::string& where, int) {
            Object(p, where);
            Keys(p, where, {"t1", "t2"});
            // An empty attachment name empties the slot, so only the slot must be named.
            const json& t2 = Need(p, where, "t2");
            if (!t2.is_string()) Fail(where + "/t2", "expected a string");
            out.attachments.push_back({Name(Need(p, where, "t1"), where + "/t1"), t2.get<std::string>()});
          });
  return out;
}

std::vector<PetAttachment> Attachments(const json& obj, const std::string& at, const char* key) {
  std::vector<PetAttachment> out;
  ForEach(List(obj, at, key, 0, false), at + "/" + key,
          [&](const json& v, const std::string& where, int) { out.push_back(Attachment(v, where)); });
  return out;
}

ShopSkinAsset Skins(const json& doc) {
  Object(doc, "");
  Keys(doc, "", {"dataItems", "maleHiddenSkins", "femaleHiddenSkins"});
  ShopSkinAsset asset;
  const json& tables = List(doc, "", "dataItems", 2);
  if (tables.size() != 2) Fail("/dataItems", "exactly two tables: 0 male, 1 female");
  ForEach(tables, "/dataItems", [&](const json& t, const std::string& at, int table) {
    Object(t, at);
    Keys(t, at, {"eTypeCharacter", "infoItems"});
    DataItem item;
    if (t.contains("eTypeCharacter")) {
      const json& type = t["eTypeCharacter"];
      const char* expected = table == 0 ? "Male" : "Female";
      if (!type.is_string() || type != expected)
        Fail(at + "/eTypeCharacter",
             std::string("table ") + std::to_string(table) + " is \"" + expected + "\"");
    }
    item.eTypeCharacter = eTypeCharacter(table);
    ForEach(List(t, at, "infoItems", 1), at + "/infoItems",
            [&](const json& s, const std::string& where, int) {
              Object(s, where);
              Keys(s, where, {"id", "idWin", "price"});
              item.infoItems.push_back({Name(Need(s, where, "id"), where + "/id"),
                                        Name(Need(s, where, "idWin"), where + "/idWin"), Price(s, where)});
            });
    asset.dataItems.push_back(std::move(item));
  });
  asset.maleHiddenSkins = Indices(doc, "", "maleHiddenSkins", asset.Count(eTypeCharacter::Male));
  asset.femaleHiddenSkins = Indices(doc, "", "femaleHiddenSkins", asset.Count(eTypeCharacter::Female));
  return asset;
}

ShopToiletAsset Toilets(const json& doc) {
  Object(doc, "");
  Keys(doc, "", {"infoToilets"});
  ShopToiletAsset asset;
  ForEach(List(doc, "", "infoToilets", 1), "/infoToilets", [&](const json& t, const std::string& at, int) {
    Object(t, at);
    Keys(t, at, {"id", "price"});
    asset.infoToilets.push_back({Name(Need(t, at, "id"), at + "/id"), Price(t, at)});
  });
  return asset;
}

RoomAsset Rooms(const json& doc) {
  Object(doc, "");
  Keys(doc, "", {"dataRoomObjs"});
  RoomAsset asset;
  ForEach(
      List(doc, "", "dataRoomObjs", 1), "/dataRoomObjs", [&](const json& r, const std::string& at, int i) {
        Object(r, at);
        Keys(r, at, {"ID", "title", "infoRoomObjs"});
        DataRoomObj room;
        // The menu indexes the catalogue by room position and the profile by ID: they must agree.
        room.ID = Int(Need(r, at, "ID"), at + "/ID", i, i);
        room.title = Name(Need(r, at, "title"), at + "/title");
        ForEach(
            List(r, at, "infoRoomObjs", 1), at + "/infoRoomObjs",
            [&](const json& o, const std::string& where, int) {
              Object(o, where);
              Keys(o, where, {"price", "skin"});
              room.infoRoomObjs.push_back({Price(o, where), Name(Need(o, where, "skin"), where + "/skin")});
            });
        asset.dataRoomObjs.push_back(std::move(room));
      });
  return asset;
}

SkinSetAsset SkinSets(const json& doc) {
  Object(doc, "");
  Keys(doc, "", {"skinSetDatas", "petSkinSetDatas"});
  SkinSetAsset asset;
  ForEach(List(doc, "", "skinSetDatas", 0, false), "/skinSetDatas",
          [&](const json& s, const std::string& at, int) {
            Object(s, at);
            Keys(s, at,
                 {"Id", "walkerSkeletonDataAssets", "home1Sprites", "homeSuccessSprites", "lookDirection"});
            SkinSetData set;
            if (s.contains("Id")) set.Id = Int(s["Id"], at + "/Id", 0, 1000000);
            for (const std::string& rig :
                 Names(List(s, at, "walkerSkeletonDataAssets", 0, false), at + "/walkerSkeletonDataAssets"))
              set.walkerSkeletonDataAssets.push_back(SkeletonDataAsset::Get(rig));
            set.home1Sprites = Names(List(s, at, "home1Sprites", 0, false), at + "/home1Sprites");
            set.homeSuccessSprites =
                Names(List(s, at, "homeSuccessSprites", 0, false), at + "/homeSuccessSprites");
            if (s.contains("lookDirection"))
              set.lookDirection = Bool(s["lookDirection"], at + "/lookDirection");
            asset.skinSetDatas.push_back(std::move(set));
          });
  ForEach(List(doc, "", "petSkinSetDatas", 0, false), "/petSkinSetDatas",
          [&](const json& p, const std::string& at, int) {
            Object(p, at);
            Keys(p, at, {"skinNames", "attachments", "homeAttachments"});
            PetSkinData pet;
            pet.skinNames = Names(List(p, at, "skinNames", 1), at + "/skinNames");
            pet.attachments = Attachments(p, at, "attachments");
            pet.homeAttachments = Attachments(p, at, "homeAttachments");
            asset.petSkinSetDatas.push_back(std::move(pet));
          });
  return asset;
}

std::string Message(const std::string& file, const std::string& where, const std::string& what) {
  return "Catalogue: " + file + ": " + (where.empty() ? std::string("/") : where) + ": " + what;
}

template <class T, class Fn>
std::optional<T> Guarded(Fn&& read, const std::string& file, std::string& message) {
  try {
    return read();
  } catch (const Bad& bad) {
    message = Message(file, bad.where, bad.what);
  } catch (const json::exception& e) {
    message = Message(file, "", e.what());
  }
  return std::nullopt;
}

}  // namespace

std::optional<ShopSkinAsset> CatalogueFile::ParseSkins(const json& doc, const std::string& file,
                                                       std::string& message) {
  return Guarded<ShopSkinAsset>([&] { return Skins(doc); }, file, message);
}

std::optional<ShopToiletAsset> CatalogueFile::ParseToilets(const json& doc, const std::string& file,
                                                           std::string& message) {
  return Guarded<ShopToiletAsset>([&] { return Toilets(doc); }, file, message);
}

std::optional<RoomAsset> CatalogueFile::ParseRooms(const json& doc, const std::string& file,
                                                   std::string& message) {
  return Guarded<RoomAsset>([&] { return Rooms(doc); }, file, message);
}

std::optional<SkinSetAsset> CatalogueFile::ParseSkinSets(const json& doc, const std::string& file,
                                                         std::string& message) {
  return Guarded<SkinSetAsset>([&] { return SkinSets(doc); }, file, message);
}

std::optional<json> CatalogueFile::ParseJson(const std::string& text, const std::string& file,
                                             std::string& message) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Count lines ourselves: the library's wording changes between versions.
    const size_t at = std::min<size_t>(e.byte ? e.byte - 1 : 0, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    message = "Catalogue: " + file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
              ": not valid JSON (" + what + ")";
    return std::nullopt;
  }
}

std::optional<json> CatalogueFile::ReadJson(const std::string& file, std::string& message) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    message = "Catalogue: " + file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), file, message);
}

}  // namespace hh::game
