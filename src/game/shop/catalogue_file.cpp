/*
 * Builds the typed catalogue tables from JSON, checking names, ranges and list lengths on the way.
 * The Parse functions for the four assets pass a builder to Read, which runs it under one
 * DataReader and gives the asset out only if the run succeeds; otherwise the caller gets the
 * reader's first message. The builders walk the document as DataNodes through shared helpers for
 * lists, prices and names, and keep the order of the lists, since entries are known by position.
 * Text is turned into JSON beforehand, by ParseJson or ReadJson.
 */
#include "game/shop/catalogue_file.h"

#include "engine/data/data_reader.h"
#include "engine/skeleton/skeleton_data_asset.h"

namespace hh::game {
namespace {

using nlohmann::json;

constexpr const char* kTag = "Catalogue";

// A list of at least `min` entries; a missing optional list reads as empty.
bool List(const DataNode& list, size_t min, bool required = true) {
  // Absence is settled before the type check, so that leaving out an optional list is not a fault.
  if (!list.present()) {
    if (required) list.Fault("missing");
    return false;
  }
  if (!list.IsArray()) return false;
  if (list.size() < min)
    list.Fault("needs at least " + std::to_string(min) + (min == 1 ? " entry" : " entries"));
  // The limit itself is allowed: 256 entries pass and 257 are a fault.
  if (list.size() > CatalogueFile::kMaxEntries)
    list.Fault("at most " + std::to_string(CatalogueFile::kMaxEntries) + " entries");
  return true;
}

// Every list the catalogues hold must be there but for those marked optional.
DataNode NeedList(const DataNode& obj, const char* key, size_t min) {
  DataNode list = obj.Need(key);
  List(list, min);
  return list;
}

DataNode OptionalList(const DataNode& obj, const char* key) {
  // List's result is dropped because it is called for its faults. With a minimum of 0, an empty
  // list is as good as none.
  DataNode list = obj[key];
  List(list, 0, false);
  return list;
}

template <class Fn>
void ForEach(const DataNode& list, Fn&& fn) {
  for (size_t i = 0; i < list.size(); ++i) fn(list[i], int(i));
}

int Price(const DataNode& obj) {
  // Negative prices are let through because a room object at 0 or less is had for an advert. With
  // no price given the value is 0, which means the same there.
  return int(obj.Int("price", -CatalogueFile::kMaxPrice, CatalogueFile::kMaxPrice, 0));
}

std::vector<std::string> Names(const DataNode& list) {
  std::vector<std::string> out;
  ForEach(list, [&](const DataNode& v, int) { out.push_back(v.Name()); });
  return out;
}

// Positions in a table of `count` entries.
std::vector<int> Indices(const DataNode& obj, const char* key, int count) {
  std::vector<int> out;
  // The highest index allowed is count - 1: a table of 12 takes 0 to 11, and an empty table leaves
  // the range 0 to -1, which no index fits.
  ForEach(OptionalList(obj, key), [&](const DataNode& v, int) { out.push_back(int(v.Int(0, count - 1))); });
  return out;
}

PetAttachment Attachment(const DataNode& v) {
  PetAttachment out;
  if (!v.IsObject()) return out;
  v.Keys({"attachments", "comment"});
  ForEach(NeedList(v, "attachments", 0), [&](const DataNode& p, int) {
    if (!p.IsObject()) return;
    p.Keys({"t1", "t2", "comment"});
    // An empty attachment name empties the slot, so only the slot must be named.
    const std::string slot = p.Need("t1").Name();
    out.attachments.push_back({slot, p.Need("t2").String()});
  });
  return out;
}

std::vector<PetAttachment> Attachments(const DataNode& obj, const char* key) {
  std::vector<PetAttachment> out;
  // One element goes out for each one read, even if it is empty, so element k still belongs to sex
  // or home k.
  ForEach(OptionalList(obj, key), [&](const DataNode& v, int) { out.push_back(Attachment(v)); });
  return out;
}

ShopSkinAsset Skins(const DataNode& doc) {
  ShopSkinAsset asset;
  if (!doc.IsObject()) return asset;
  doc.Keys({"dataItems", "maleHiddenSkins", "femaleHiddenSkins", "comment"});
  const DataNode tables = NeedList(doc, "dataItems", 2);
  // The minimum of 2 above stops a short list; this also stops a third table, which neither
  // character type would select.
  if (tables.size() != 2) tables.Fault("exactly two tables: 0 male, 1 female");
  ForEach(tables, [&](const DataNode& t, int table) {
    if (!t.IsObject()) return;
    t.Keys({"eTypeCharacter", "infoItems", "comment"});
    DataItem item;
    // The label is optional and serves as a check: table 1 marked "Male" is a fault. The type that
    // is stored comes from the table's position, not from this text.
    if (t.Has("eTypeCharacter")) {
      const char* expected = table == 0 ? "Male" : "Female";
      const DataNode type = t["eTypeCharacter"];
      if (!type.value().is_string() || type.value() != expected)
        type.Fault("table " + std::to_string(table) + " is \"" + expected + "\"");
    }
    item.eTypeCharacter = eTypeCharacter(table);
    // At least one skin is required, so that an index past the end has an entry 0 to fall back on.
    ForEach(NeedList(t, "infoItems", 1), [&](const DataNode& s, int) {
      if (!s.IsObject()) return;
      s.Keys({"id", "idWin", "price", "css", "comment"});
      InfoItem info;
      info.id = s.Need("id").Name();
      info.idWin = s.Need("idWin").Name();
      info.price = Price(s);
      info.css = s.String("css", "");
      item.infoItems.push_back(std::move(info));
    });
    asset.dataItems.push_back(std::move(item));
  });
  // The tables must be filled by now, as their counts are the bounds for the hidden positions.
  asset.maleHiddenSkins = Indices(doc, "maleHiddenSkins", asset.Count(eTypeCharacter::Male));
  asset.femaleHiddenSkins = Indices(doc, "femaleHiddenSkins", asset.Count(eTypeCharacter::Female));
  return asset;
}

ShopToiletAsset Toilets(const DataNode& doc) {
  ShopToiletAsset asset;
  if (!doc.IsObject()) return asset;
  doc.Keys({"infoToilets", "comment"});
  ForEach(NeedList(doc, "infoToilets", 1), [&](const DataNode& t, int) {
    if (!t.IsObject()) return;
    t.Keys({"id", "price", "css", "comment"});
    InfoToilet toilet;
    toilet.id = t.Need("id").Name();
    toilet.price = Price(t);
    toilet.css = t.String("css", "");
    asset.infoToilets.push_back(std::move(toilet));
  });
  return asset;
}

RoomAsset Rooms(const DataNode& doc) {
  RoomAsset asset;
  if (!doc.IsObject()) return asset;
  doc.Keys({"dataRoomObjs", "comment"});
  // The position i is the one ID accepted, so the third room must have ID 2, and moving a room in
  // the list means renumbering it.
  ForEach(NeedList(doc, "dataRoomObjs", 1), [&](const DataNode& r, int i) {
    if (!r.IsObject()) return;
    r.Keys({"ID", "title", "infoRoomObjs", "comment"});
    DataRoomObj room;
    // The menu indexes the catalogue by room position and the profile by ID: they must agree.
    room.ID = int(r.Need("ID").Int(i, i));
    room.title = r.Need("title").Name();
    // Unlocks are saved by position in this list, so reordering it would give players other
    // objects than those they unlocked.
    ForEach(NeedList(r, "infoRoomObjs", 1), [&](const DataNode& o, int) {
      if (!o.IsObject()) return;
      o.Keys({"price", "skin", "comment"});
      InfoRoomObj obj;
      obj.price = Price(o);
      obj.skin = o.Need("skin").Name();
      room.infoRoomObjs.push_back(std::move(obj));
    });
    asset.dataRoomObjs.push_back(std::move(room));
  });
  return asset;
}

SkinSetAsset SkinSets(const DataNode& doc) {
  SkinSetAsset asset;
  if (!doc.IsObject()) return asset;
  doc.Keys({"skinSetDatas", "petSkinSetDatas", "comment"});
  ForEach(OptionalList(doc, "skinSetDatas"), [&](const DataNode& s, int) {
    if (!s.IsObject()) return;
    s.Keys(
        {"Id", "walkerSkeletonDataAssets", "home1Sprites", "homeSuccessSprites", "lookDirection", "comment"});
    SkinSetData set;
    set.Id = int(s.Int("Id", 0, 1000000, 0));
    // The rigs are looked up by name while reading; the set keeps plain pointers and does not own
    // the assets.
    for (const std::string& rig : Names(OptionalList(s, "walkerSkeletonDataAssets")))
      set.walkerSkeletonDataAssets.push_back(SkeletonDataAsset::Get(rig));
    set.home1Sprites = Names(OptionalList(s, "home1Sprites"));
    set.homeSuccessSprites = Names(OptionalList(s, "homeSuccessSprites"));
    set.lookDirection = s.Bool("lookDirection", false);
    asset.skinSetDatas.push_back(std::move(set));
  });
  ForEach(OptionalList(doc, "petSkinSetDatas"), [&](const DataNode& p, int) {
    if (!p.IsObject()) return;
    p.Keys({"skinNames", "css", "attachments", "homeAttachments", "comment"});
    PetSkinData pet;
    pet.skinNames = Names(NeedList(p, "skinNames", 1));
    const DataNode css = OptionalList(p, "css");
    // Stylesheets pair with skinNames by position. Fewer are allowed, but one beyond the last skin
    // would belong to nothing: two skins take at most two.
    if (css.size() > pet.skinNames.size()) css.Fault("more stylesheets than skinNames");
    ForEach(css, [&](const DataNode& c, int) { pet.css.push_back(c.String()); });
    pet.attachments = Attachments(p, "attachments");
    pet.homeAttachments = Attachments(p, "homeAttachments");
    asset.petSkinSetDatas.push_back(std::move(pet));
  });
  return asset;
}

template <class T, class Fn>
std::optional<T> Read(const json& doc, const std::string& file, std::string& message, Fn&& read) {
  DataReader reader(kTag, file);
  T asset;
  // The builder works inside Run so that the reader can judge the outcome. What a failed run has
  // filled in so far is dropped, and on success the message is left as it was.
  if (reader.Run([&] { asset = read(DataNode(reader, doc)); })) return asset;
  message = reader.FirstMessage();
  return std::nullopt;
}

}  // namespace

std::optional<ShopSkinAsset> CatalogueFile::ParseSkins(const json& doc, const std::string& file,
                                                       std::string& message) {
  return Read<ShopSkinAsset>(doc, file, message, Skins);
}

std::optional<ShopToiletAsset> CatalogueFile::ParseToilets(const json& doc, const std::string& file,
                                                           std::string& message) {
  return Read<ShopToiletAsset>(doc, file, message, Toilets);
}

std::optional<RoomAsset> CatalogueFile::ParseRooms(const json& doc, const std::string& file,
                                                   std::string& message) {
  return Read<RoomAsset>(doc, file, message, Rooms);
}

std::optional<SkinSetAsset> CatalogueFile::ParseSkinSets(const json& doc, const std::string& file,
                                                         std::string& message) {
  return Read<SkinSetAsset>(doc, file, message, SkinSets);
}

std::optional<json> CatalogueFile::ParseJson(const std::string& text, const std::string& file,
                                             std::string& message) {
  DataReader reader(kTag, file);
  auto doc = reader.Parse(text);
  // The message is written on failure only, so a caller must test the result and not the message.
  if (!doc) message = reader.FirstMessage();
  return doc;
}

std::optional<json> CatalogueFile::ReadJson(const std::string& file, std::string& message) {
  DataReader reader(kTag, file);
  // Here the file is opened by this name, as well as being named by it in the message.
  auto doc = reader.ReadFile(file);
  if (!doc) message = reader.FirstMessage();
  return doc;
}

}  // namespace hh::game
