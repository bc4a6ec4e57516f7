/*
 * Turns rig JSON into a SkeletonData, checking names and times as it goes. Both entry points parse
 * the text, run a Reader inside DataReader::Run and return either the filled rig or, through
 * Refused, null with a logged message. Reader takes bones, slots, skins and animations in that
 * order, because later sections name entries of earlier ones and mostly store them as indices. The
 * shape_json helpers read the numbers, colours and inline shapes.
 */
#include "engine/skeleton/skeleton_json.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/data/data_reader.h"
#include "engine/render/picture.h"
#include "engine/skeleton/shape_json.h"

namespace hh {
namespace {

using nlohmann::json;
using shape_json::ReadColor;
using shape_json::ReadNumber;

Curve ReadCurve(const DataNode& key) {
  if (!key.Has("curve")) return Curve::Linear;
  const DataNode c = key["curve"];
  const std::string s = c.value().is_string() ? c.value().get<std::string>() : "";
  if (s == "linear") return Curve::Linear;
  if (s == "stepped") return Curve::Stepped;
  if (s == "smooth") return Curve::Smooth;
  c.Fault("must be \"linear\", \"stepped\" or \"smooth\"");
  return Curve::Linear;
}

// Times must not run backwards: a key out of order is a typo, not something to sort quietly.
float ReadTime(const DataNode& key, float previous) {
  key.IsObject();
  const float t = ReadNumber(key, "time", 0);
  if (t < 0) key["time"].Fault("must not be negative");
  // Equal times pass: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 faults on the third key.
  if (t < previous) key["time"].Fault("keys must be in time order");
  return t;
}

// Reads the keys of one timeline in order and keeps `end` at the latest of their times;
// `readKey(key, time)` reads what each key holds besides its time.
template <class ReadKey>
void ReadKeys(const DataNode& keys, float& end, ReadKey readKey) {
  keys.IsArray();
  float previous = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    previous = ReadTime(keys[i], previous);
    // One end is shared by all the timelines of an animation, so a timeline ending at 0.8 does not
    // lower a 1.2 left by an earlier one.
    end = std::max(end, previous);
    readKey(keys[i], previous);
  }
}

glm::vec4 ToVec(Color c) {
  return {c.r, c.g, c.b, c.a};
}

// The fields of an object node, each as a node of its own.
template <class Fn>
void ForFields(const DataNode& object, Fn&& fn) {
  object.IsObject();
  for (auto it = object.value().begin(); it != object.value().end(); ++it) fn(it.key(), object[it.key()]);
}

// Fills the SkeletonData it refers to while reading, and its lookups rely on what is already
// there: FindBone sees only the bones pushed so far, AnySkinHas only the skins read so far. The
// caller owns the data and must keep it alive while the reader runs.
class Reader {
 public:
  explicit Reader(SkeletonData& d) : d_(d) {}

  void Read(const DataNode& root) {
    root.IsObject();
    const DataNode bones = root.Need("bones");
    bones.IsArray();
    ReadBones(bones);
    if (root.Has("slots")) ReadSlots(root["slots"]);
    if (root.Has("skins")) ReadSkins(root["skins"]);
    // This gives every rig read here a default skin, an empty one when the file has none of that
    // name.
    if (!d_.defaultSkin()) d_.skins.emplace_back("default");
    // Setup attachments can be checked only once the skins are in, and slots are read before them.
    // Without slots the loop inside has nothing to visit.
    CheckSetupAttachments(root["slots"]);
    if (root.Has("animations")) ReadAnimations(root["animations"]);
  }

 private:
  void ReadBones(const DataNode& bones) {
    if (bones.size() == 0) bones.Fault("a rig needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
      const DataNode b = bones[i];
      b.IsObject();
      BoneData bd;
      bd.name = b.Need("name").Name();
      if (d_.FindBone(bd.name) >= 0) b["name"].Fault("bone \"" + bd.name + "\" is defined twice");
      if (b.Has("parent")) {
        const std::string parent = b["parent"].Name();
        // The bone itself is not in the list yet, so naming itself or a later bone gives a
        // negative index and faults. That keeps each parent index below the child's own.
        bd.parent = d_.FindBone(parent);
        if (bd.parent < 0)
          b["parent"].Fault("no bone \"" + parent + "\" before this one (parents come first)");
      } else if (i > 0) {
        b.Fault("only the first bone may have no parent");
      }
      bd.x = ReadNumber(b, "x", 0);
      bd.y = ReadNumber(b, "y", 0);
      bd.rotation = ReadNumber(b, "rotation", 0);
      // A scale sets both axes unless an axis is given on its own: scale 2 with scaleX 3 gives 3
      // by 2.
      const float s = ReadNumber(b, "scale", 1);
      bd.scaleX = ReadNumber(b, "scaleX", s);
      bd.scaleY = ReadNumber(b, "scaleY", s);
      d_.bones.push_back(std::move(bd));
    }
  }

  void ReadSlots(const DataNode& slots) {
    slots.IsArray();
    for (size_t i = 0; i < slots.size(); ++i) {
      const DataNode s = slots[i];
      s.IsObject();
      SlotData sd;
      sd.name = s.Need("name").Name();
      if (d_.FindSlot(sd.name) >= 0) s["name"].Fault("slot \"" + sd.name + "\" is defined twice");
      const std::string bone = s.Need("bone").Name();
      sd.bone = d_.FindBone(bone);
      if (sd.bone < 0) s["bone"].Fault("no bone \"" + bone + "\"");
      if (s.Has("attachment")) {
        if (!s["attachment"].value().is_string()) s["attachment"].Fault("expected a name");
        sd.attachmentName = s["attachment"].value().get<std::string>();
      }
      if (s.Has("color")) sd.color = ToVec(ReadColor(s["color"]));
      d_.slots.push_back(std::move(sd));
    }
  }

  void ReadSkins(const DataNode& skins) {
    // The nesting is skin name, slot name, attachment name, attachment. The skin is built aside
    // and added once it is complete.
    ForFields(skins, [&](const std::string& skinName, const DataNode& slots) {
      Skin skin(skinName);
      ForFields(slots, [&](const std::string& slotName, const DataNode& attachments) {
        const int slot = d_.FindSlot(slotName);
        if (slot < 0) attachments.Fault("no slot \"" + slotName + "\"");
        ForFields(attachments, [&](const std::string& attName, const DataNode& a) {
          skin.SetAttachment(slot, attName, ReadAttachment(attName, a));
        });
      });
      d_.skins.push_back(std::move(skin));
    });
  }

  Attachment ReadAttachment(const std::string& name, const DataNode& a) {
    a.IsObject();
    Attachment att;
    att.name = name;
    if (a.Has("picture")) att.picture = a["picture"].Name();
    if (a.Has("shapes")) {
      // Inline shapes get a picture of their own, named after the rig and the attachment, such as
      // cat/hat. It is filled while still mutable, then held as const.
      auto picture = std::make_shared<Picture>(d_.name + "/" + name);
      shape_json::ReadShapes(a["shapes"], *picture);
      att.shapes = std::move(picture);
    }
    // Both may be given; DrawSkeleton then takes the shapes.
    if (att.picture.empty() && !att.shapes) a.Fault("an attachment needs \"picture\" or \"shapes\"");
    att.x = ReadNumber(a, "x", 0);
    att.y = ReadNumber(a, "y", 0);
    att.rotation = ReadNumber(a, "rotation", 0);
    const float s = ReadNumber(a, "scale", 1);
    att.scaleX = ReadNumber(a, "scaleX", s);
    att.scaleY = ReadNumber(a, "scaleY", s);
    return att;
  }

  // Looks through every skin, since the one worn is chosen at run time; a name that only one skin
  // has is enough to pass.
  bool AnySkinHas(int slot, const std::string& name) const {
    return std::any_of(d_.skins.begin(), d_.skins.end(),
                       [&](const Skin& s) { return s.GetAttachment(slot, name) != nullptr; });
  }

  void CheckSetupAttachments(const DataNode& slots) {
    // ReadSlots pushes one slot per array entry, so index i means the same slot in the data and in
    // the JSON.
    for (size_t i = 0; i < d_.slots.size(); ++i) {
      const std::string& name = d_.slots[i].attachmentName;
      if (!name.empty() && !AnySkinHas(int(i), name))
        slots[i]["attachment"].Fault("no skin has an attachment \"" + name + "\" for this slot");
    }
  }

  void ReadAnimations(const DataNode& animations) {
    ForFields(animations, [&](const std::string& animName, const DataNode& a) {
      a.IsObject();
      Animation anim;
      anim.name = animName;
      float end = 0;
      if (a.Has("bones"))
        ForFields(a["bones"], [&](const std::string& boneName, const DataNode& timelines) {
          anim.bones.push_back(ReadBoneTimeline(boneName, timelines, end));
        });
      if (a.Has("slots"))
        ForFields(a["slots"], [&](const std::string& slotName, const DataNode& timelines) {
          anim.slots.push_back(ReadSlotTimeline(slotName, timelines, end));
        });
      if (a.Has("events")) {
        ReadKeys(a["events"], end, [&](const DataNode& key, float time) {
          Event e;
          e.time = time;
          e.name = key.Need("name").Name();
          // The cast cuts the fraction, so 2.7 becomes 2. Without the field the event keeps its
          // initial value.
          if (key.Has("int")) e.intValue = int(ReadNumber(key, "int", 0));
          e.floatValue = ReadNumber(key, "float", 0);
          if (key.Has("string") && key["string"].value().is_string())
            e.stringValue = key["string"].value().get<std::string>();
          anim.events.push_back(std::move(e));
        });
      }
      // With the last key at 1.2 the duration is 1.2 by default; 2 is accepted and leaves 0.8
      // after the last key, while 1 faults.
      anim.duration = ReadNumber(a, "duration", end);
      if (anim.duration < end) a["duration"].Fault("is shorter than the last key");
      d_.animations.push_back(std::move(anim));
    });
  }

  BoneTimeline ReadBoneTimeline(const std::string& boneName, const DataNode& t, float& end) {
    BoneTimeline bt;
    bt.bone = d_.FindBone(boneName);
    if (bt.bone < 0) t.Fault("no bone \"" + boneName + "\"");
    ForFields(t, [&](const std::string& kind, const DataNode& keys) {
      // Checked before the keys, because the code below takes whatever is neither rotate nor scale
      // for translate.
      if (kind != "rotate" && kind != "translate" && kind != "scale")
        keys.Fault("unknown bone timeline (rotate, translate, scale)");
      ReadKeys(keys, end, [&](const DataNode& key, float time) {
        if (kind == "rotate") {
          bt.rotate.push_back({time, ReadNumber(key, "angle", 0), ReadCurve(key)});
        } else {
          // A missing axis takes the neutral value: a key with only x 2 reads as (2, 1) for scale
          // and (2, 0) for translate.
          const float def = kind == "scale" ? 1 : 0;
          VectorKey k{time, ReadNumber(key, "x", def), ReadNumber(key, "y", def), ReadCurve(key)};
          (kind == "scale" ? bt.scale : bt.translate).push_back(k);
        }
      });
    });
    return bt;
  }

  SlotTimeline ReadSlotTimeline(const std::string& slotName, const DataNode& t, float& end) {
    SlotTimeline st;
    st.slot = d_.FindSlot(slotName);
    if (st.slot < 0) t.Fault("no slot \"" + slotName + "\"");
    ForFields(t, [&](const std::string& kind, const DataNode& keys) {
      if (kind != "attachment" && kind != "color") keys.Fault("unknown slot timeline (attachment, color)");
      ReadKeys(keys, end, [&](const DataNode& key, float time) {
        if (kind == "attachment") {
          const DataNode n = key.Need("name");
          if (!n.value().is_string() && !n.value().is_null())
            n.Fault("expected a name, or \"\" to empty the slot");
          // A null name is read as an empty one, which needs no attachment in the skins.
          const std::string name = n.value().is_string() ? n.value().get<std::string>() : "";
          if (!name.empty() && !AnySkinHas(st.slot, name))
            n.Fault("no skin has an attachment \"" + name + "\" for slot \"" + slotName + "\"");
          st.attachment.push_back({time, name});
        } else {
          st.color.push_back({time, ToVec(ReadColor(key.Need("color"))), ReadCurve(key)});
        }
      });
    });
    return st;
  }

  SkeletonData& d_;
};

// Ends both entry points the same way and returns null, so they can return its result directly.
// The error pointer is optional; the message is logged either way.
std::shared_ptr<SkeletonData> Refused(const DataReader& reader, std::string* error) {
  const std::string message = reader.FirstMessage();
  Debug::LogError(message);
  if (error) *error = message;
  return nullptr;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::Read(const std::string& text, const std::string& name,
                                                 const std::string& source, std::string* error) {
  DataReader reader("Rig", source);
  auto root = reader.Parse(text);
  if (!root) return Refused(reader, error);
  auto data = std::make_shared<SkeletonData>();
  // Set before reading, because ReadAttachment puts the rig's name into picture names.
  data->name = name;
  // When Run returns false, the partly filled rig is released here and does not reach the caller.
  if (!reader.Run([&] { Reader(*data).Read(DataNode(reader, *root)); })) return Refused(reader, error);
  return data;
}

std::shared_ptr<SkeletonData> SkeletonJson::ReadFile(const std::string& path, std::string* error) {
  DataReader reader("Rig", path);
  auto root = reader.ReadFile(path);
  if (!root) return Refused(reader, error);
  auto data = std::make_shared<SkeletonData>();
  // The stem of assets/rigs/cat.json is cat.
  data->name = std::filesystem::path(path).stem().string();
  if (!reader.Run([&] { Reader(*data).Read(DataNode(reader, *root)); })) return Refused(reader, error);
  return data;
}

}  // namespace hh
