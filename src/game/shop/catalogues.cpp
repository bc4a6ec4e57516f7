/*
 * Fills four catalogue assets from JSON files in one folder. Load passes each file through the
 * same helper, which reads and parses it and then either moves the result into its asset or logs
 * and records one message. A bad file therefore does not stop the others from loading. The room
 * queries answer from the loaded asset and give 0 for an index outside it.
 */
#include "game/shop/catalogues.h"

#include "engine/base/log.h"
#include "engine/scene/resources.h"
#include "game/shop/catalogue_file.h"

namespace hh::game {
namespace {

template <class T, class Parse>
void LoadInto(T& asset, const std::string& dir, const char* name, Parse parse,
              std::vector<std::string>& problems) {
  const std::string file = dir + "/" + name;
  std::string message;
  std::optional<T> parsed;
  if (auto doc = CatalogueFile::ReadJson(file, message)) parsed = parse(*doc, file, message);
  if (parsed) {
    asset = std::move(*parsed);
    return;
  }
  Debug::LogError(message);
  problems.push_back(message);
}

}  // namespace

Catalogues Catalogues::Load(const std::string& dir) {
  Catalogues c;
  LoadInto(c.shopSkinAsset, dir, kSkinsFile, CatalogueFile::ParseSkins, c.problems);
  LoadInto(c.shopToiletAsset, dir, kToiletsFile, CatalogueFile::ParseToilets, c.problems);
  LoadInto(c.roomAsset, dir, kRoomsFile, CatalogueFile::ParseRooms, c.problems);
  LoadInto(c.skinSetAsset, dir, kSkinSetsFile, CatalogueFile::ParseSkinSets, c.problems);
  return c;
}

const Catalogues& Catalogues::Game() {
  static const Catalogues game = Load(Resources::AssetsDir() + "/catalogues");
  return game;
}

int Catalogues::RoomObjCount(int room) const {
  if (room < 0 || room >= RoomCount()) return 0;
  return int(roomAsset.dataRoomObjs[size_t(room)].infoRoomObjs.size());
}

int Catalogues::RoomObjPrice(int room, int obj) const {
  // RoomObjCount gives 0 for a bad room, so this one test rejects a bad room as well as a bad
  // object.
  if (obj < 0 || obj >= RoomObjCount(room)) return 0;
  return roomAsset.dataRoomObjs[size_t(room)].infoRoomObjs[size_t(obj)].price;
}

}  // namespace hh::game
