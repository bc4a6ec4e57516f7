#include "engine/skeleton/skeleton_json.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/render/picture.h"
#include "engine/skeleton/shape_json.h"

namespace hh {
namespace {

using nlohmann::json;
using shape_json::ReadColor;
using shape_json::ReadNumber;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw DataError{where, what};
}

std::string Key(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "." + key;
}
std::string Index(const std::string& where, size_t i) {
  return where + "[" + std::to_string(i) + "]";
}

const json& Field(const json& o, const char* key, const std::string& where) {
  if (!o.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
  return o[key];
}

std::string Name(const json& o, const char* key, const std::string& where) {
  const json& v = Field(o, key, where);
  if (!v.is_string() || v.get<std::string>().empty()) Fail(Key(where, key), "expected a non-empty name");
  return v.get<std::string>();
}

const json& Object(const json& v, const std::string& where) {
  if (!v.is_object()) Fail(where, "expected an object");
  return v;
}

const json& Array(const json& v, const std::string& where) {
  if (!v.is_array()) Fail(where, "expected an array");
  return v;
}

Curve ReadCurve(const json& key, const std::string& where) {
  if (!key.contains("curve")) return Curve::Linear;
  const json& c = key["curve"];
  const std::string s = c.is_string() ? c.get<std::string>() : "";
  if (s == "linear") return Curve::Linear;
  if (s == "stepped") return Curve::Stepped;
  if (s == "smooth") return Curve::Smooth;
  Fail(Key(where, "curve"), "must be \"linear\", \"stepped\" or \"smooth\"");
}

// Times must not run backwards: a key out of order is a typo, not something to sort quietly.
float ReadTime(const json& key, float previous, const std::string& where) {
  Object(key, where);
  const float t = ReadNumber(key, "time", 0, where);
  if (t < 0) Fail(Key(where, "time"), "must not be negative");
  if (t < previous) Fail(Key(where, "time"), "keys must be in time order");
  return t;
}

// Reads the keys of one timeline in order and keeps `end` at the latest of their times;
// `readKey(key, time, where)` reads what each key holds besides its time.
template <class ReadKey>
void ReadKeys(const json& keys, const std::string& where, float& end, ReadKey readKey) {
  Array(keys, where);
  float previous = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string iw = Index(where, i);
    previous = ReadTime(keys[i], previous, iw);
    end = std::max(end, previous);
    readKey(keys[i], previous, iw);
  }
}

glm::vec4 ToVec(Color c) {
  return {c.r, c.g, c.b, c.a};
}

class Reader {
 public:
  explicit Reader(SkeletonData& d) : d_(d) {}

  void Read(const json& root) {
    Object(root, "(top)");
    ReadBones(Array(Field(root, "bones", "(top)"), "bones"));
    if (root.contains("slots")) ReadSlots(Array(root["slots"], "slots"));
    if (root.contains("skins")) ReadSkins(Object(root["skins"], "skins"));
    if (!d_.defaultSkin()) d_.skins.emplace_back("default");
    CheckSetupAttachments();
    if (root.contains("animations")) ReadAnimations(Object(root["animations"], "animations"));
  }

 private:
  void ReadBones(const json& bones) {
    if (bones.empty()) Fail("bones", "a rig needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
      const std::string where = Index("bones", i);
      const json& b = Object(bones[i], where);
      BoneData bd;
      bd.name = Name(b, "name", where);
      if (d_.FindBone(bd.name) >= 0) Fail(Key(where, "name"), "bone \"" + bd.name + "\" is defined twice");
      if (b.contains("parent")) {
        const std::string parent = Name(b, "parent", where);
        bd.parent = d_.FindBone(parent);
        if (bd.parent < 0)
          Fail(Key(where, "parent"), "no bone \"" + parent + "\" before this one (parents come first)");
      } else if (i > 0) {
        Fail(where, "only the first bone may have no parent");
      }
      bd.x = ReadNumber(b, "x", 0, where);
      bd.y = ReadNumber(b, "y", 0, where);
      bd.rotation = ReadNumber(b, "rotation", 0, where);
      const float s = ReadNumber(b, "scale", 1, where);
      bd.scaleX = ReadNumber(b, "scaleX", s, where);
      bd.scaleY = ReadNumber(b, "scaleY", s, where);
      d_.bones.push_back(std::move(bd));
    }
  }

  void ReadSlots(const json& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
      const std::string where = Index("slots", i);
      const json& s = Object(slots[i], where);
      SlotData sd;
      sd.name = Name(s, "name", where);
      if (d_.FindSlot(sd.name) >= 0) Fail(Key(where, "name"), "slot \"" + sd.name + "\" is defined twice");
      const std::string bone = Name(s, "bone", where);
      sd.bone = d_.FindBone(bone);
      if (sd.bone < 0) Fail(Key(where, "bone"), "no bone \"" + bone + "\"");
      if (s.contains("attachment")) {
        if (!s["attachment"].is_string()) Fail(Key(where, "attachment"), "expected a name");
        sd.attachmentName = s["attachment"].get<std::string>();
      }
      if (s.contains("color")) sd.color = ToVec(ReadColor(s["color"], Key(where, "color")));
      d_.slots.push_back(std::move(sd));
    }
  }

  void ReadSkins(const json& skins) {
    for (auto& [skinName, slots] : skins.items()) {
      const std::string where = Key("skins", skinName);
      Skin skin(skinName);
      for (auto& [slotName, attachments] : Object(slots, where).items()) {
        const std::string slotWhere = Key(where, slotName);
        const int slot = d_.FindSlot(slotName);
        if (slot < 0) Fail(slotWhere, "no slot \"" + slotName + "\"");
        for (auto& [attName, a] : Object(attachments, slotWhere).items())
          skin.SetAttachment(slot, attName, ReadAttachment(attName, a, Key(slotWhere, attName)));
      }
      d_.skins.push_back(std::move(skin));
    }
  }

  Attachment ReadAttachment(const std::string& name, const json& a, const std::string& where) {
    Object(a, where);
    Attachment att;
    att.name = name;
    if (a.contains("picture")) att.picture = Name(a, "picture", where);
    if (a.contains("shapes")) {
      auto picture = std::make_shared<Picture>(d_.name + "/" + name);
      shape_json::ReadShapes(a["shapes"], Key(where, "shapes"), *picture);
      att.shapes = std::move(picture);
    }
    if (att.picture.empty() && !att.shapes) Fail(where, "an attachment needs \"picture\" or \"shapes\"");
    att.x = ReadNumber(a, "x", 0, where);
    att.y = ReadNumber(a, "y", 0, where);
    att.rotation = ReadNumber(a, "rotation", 0, where);
    const float s = ReadNumber(a, "scale", 1, where);
    att.scaleX = ReadNumber(a, "scaleX", s, where);
    att.scaleY = ReadNumber(a, "scaleY", s, where);
    return att;
  }

  bool AnySkinHas(int slot, const std::string& name) const {
    return std::any_of(d_.skins.begin(), d_.skins.end(),
                       [&](const Skin& s) { return s.GetAttachment(slot, name) != nullptr; });
  }

  void CheckSetupAttachments() {
    for (size_t i = 0; i < d_.slots.size(); ++i) {
      const std::string& name = d_.slots[i].attachmentName;
      if (!name.empty() && !AnySkinHas(int(i), name))
        Fail(Key(Index("slots", i), "attachment"),
             "no skin has an attachment \"" + name + "\" for this slot");
    }
  }

  void ReadAnimations(const json& animations) {
    for (auto& [animName, a] : animations.items()) {
      const std::string where = Key("animations", animName);
      Object(a, where);
      Animation anim;
      anim.name = animName;
      float end = 0;
      if (a.contains("bones"))
        for (auto& [boneName, timelines] : Object(a["bones"], Key(where, "bones")).items())
          anim.bones.push_back(
              ReadBoneTimeline(boneName, timelines, Key(Key(where, "bones"), boneName), end));
      if (a.contains("slots"))
        for (auto& [slotName, timelines] : Object(a["slots"], Key(where, "slots")).items())
          anim.slots.push_back(
              ReadSlotTimeline(slotName, timelines, Key(Key(where, "slots"), slotName), end));
      if (a.contains("events")) {
        auto readEvent = [&](const json& key, float time, const std::string& iw) {
          Event e;
          e.time = time;
          e.name = Name(key, "name", iw);
          if (key.contains("int")) e.intValue = int(ReadNumber(key, "int", 0, iw));
          e.floatValue = ReadNumber(key, "float", 0, iw);
          if (key.contains("string") && key["string"].is_string())
            e.stringValue = key["string"].get<std::string>();
          anim.events.push_back(std::move(e));
        };
        ReadKeys(a["events"], Key(where, "events"), end, readEvent);
      }
      anim.duration = ReadNumber(a, "duration", end, where);
      if (anim.duration < end) Fail(Key(where, "duration"), "is shorter than the last key");
      d_.animations.push_back(std::move(anim));
    }
  }

  BoneTimeline ReadBoneTimeline(const std::string& boneName, const json& t, const std::string& where,
                                float& end) {
    BoneTimeline bt;
    bt.bone = d_.FindBone(boneName);
    if (bt.bone < 0) Fail(where, "no bone \"" + boneName + "\"");
    Object(t, where);
    for (auto& [kind, keys] : t.items()) {
      const std::string kw = Key(where, kind);
      if (kind != "rotate" && kind != "translate" && kind != "scale")
        Fail(kw, "unknown bone timeline (rotate, translate, scale)");
      ReadKeys(keys, kw, end, [&](const json& key, float time, const std::string& iw) {
        if (kind == "rotate") {
          bt.rotate.push_back({time, ReadNumber(key, "angle", 0, iw), ReadCurve(key, iw)});
        } else {
          const float def = kind == "scale" ? 1 : 0;
          VectorKey k{time, ReadNumber(key, "x", def, iw), ReadNumber(key, "y", def, iw), ReadCurve(key, iw)};
          (kind == "scale" ? bt.scale : bt.translate).push_back(k);
        }
      });
    }
    return bt;
  }

  SlotTimeline ReadSlotTimeline(const std::string& slotName, const json& t, const std::string& where,
                                float& end) {
    SlotTimeline st;
    st.slot = d_.FindSlot(slotName);
    if (st.slot < 0) Fail(where, "no slot \"" + slotName + "\"");
    Object(t, where);
    for (auto& [kind, keys] : t.items()) {
      const std::string kw = Key(where, kind);
      if (kind != "attachment" && kind != "color") Fail(kw, "unknown slot timeline (attachment, color)");
      ReadKeys(keys, kw, end, [&](const json& key, float time, const std::string& iw) {
        if (kind == "attachment") {
          const json& n = Field(key, "name", iw);
          if (!n.is_string() && !n.is_null())
            Fail(Key(iw, "name"), "expected a name, or \"\" to empty the slot");
          const std::string name = n.is_string() ? n.get<std::string>() : "";
          if (!name.empty() && !AnySkinHas(st.slot, name))
            Fail(Key(iw, "name"), "no skin has an attachment \"" + name + "\" for slot \"" + slotName + "\"");
          st.attachment.push_back({time, name});
        } else {
          st.color.push_back(
              {time, ToVec(ReadColor(Field(key, "color", iw), Key(iw, "color"))), ReadCurve(key, iw)});
        }
      });
    }
    return st;
  }

  SkeletonData& d_;
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::Read(const std::string& text, const std::string& name,
                                                 const std::string& source, std::string* error) {
  auto data = std::make_shared<SkeletonData>();
  data->name = name;
  std::string message;
  try {
    const json root = json::parse(text);
    Reader(*data).Read(root);
    return data;
  } catch (const json::parse_error& e) {
    message = "Rig: " + source + ": " + shape_json::LineAndColumn(text, e.byte ? e.byte - 1 : 0) +
              ": not valid JSON";
  } catch (const DataError& e) {
    message = "Rig: " + source + ": " + e.where + ": " + e.what;
  } catch (const json::exception& e) {
    message = "Rig: " + source + ": " + e.what();
  }
  Debug::LogError(message);
  if (error) *error = message;
  return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonJson::ReadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const std::string message = "Rig: " + path + ": cannot be read";
    Debug::LogError(message);
    if (error) *error = message;
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Read(buffer.str(), std::filesystem::path(path).stem().string(), path, error);
}

}  // namespace hh
