/*
 * Holds one posed instance of a rig, with bones and slots stored in the same order as in the rig
 * data so that an index fits both. Setup poses and outside writers change the local bone values,
 * and UpdateWorldTransform must run afterwards to bring the world transforms up to date. Slots
 * keep an attachment name beside the resolved pointer, which is looked up in the worn skin first
 * and then in the default one.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>

#include "engine/base/log.h"

namespace hh {
namespace {

// One shared, empty rig stands in for a null pointer, so data_ can be dereferenced without a
// check.
const std::shared_ptr<const SkeletonData>& EmptyData() {
  static const auto empty = [] {
    auto d = std::make_shared<SkeletonData>();
    d->name = "(none)";
    return std::shared_ptr<const SkeletonData>(std::move(d));
  }();
  return empty;
}

}  // namespace

void Bone::SetToSetupPose() {
  x = data->x;
  y = data->y;
  rotation = data->rotation;
  scaleX = data->scaleX;
  scaleY = data->scaleY;
}

Skeleton::Skeleton() : Skeleton(EmptyData()) {}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(data ? std::move(data) : EmptyData()) {
  bones_.reserve(data_->bones.size());
  for (auto& bd : data_->bones) {
    Bone b;
    // Points into the rig's own vector, which the shared data_ keeps alive.
    b.data = &bd;
    b.parent = bd.parent;
    bones_.push_back(b);
  }
  slots_.reserve(data_->slots.size());
  for (auto& sd : data_->slots) {
    Slot s;
    s.data = &sd;
    s.bone = sd.bone;
    slots_.push_back(s);
  }
  SetToSetupPose();
  UpdateWorldTransform();
}

bool Skeleton::SetSkin(const std::string& skinName) {
  const Skin* next = data_->FindSkin(skinName);
  if (!next) {
    Debug::LogWarning("Skeleton: rig '" + data_->name + "' has no skin '" + skinName + "'");
    return false;
  }
  // Wearing the same skin again changes nothing, so it does not bring back attachments changed
  // since.
  if (next == skin_) return true;
  const bool firstSkin = skin_ == nullptr;
  skin_ = next;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    // The first skin dresses the setup attachments; later ones swap what is shown, so a slot
    // the game emptied stays empty.
    const std::string want = firstSkin ? s.data->attachmentName : s.attachmentName;
    if (want.empty()) continue;
    // A slot whose name the new skin lacks keeps the attachment it has.
    if (const Attachment* a = next->GetAttachment(int(i), want)) {
      s.attachmentName = want;
      s.attachment = a;
    }
  }
  return true;
}

std::string Skeleton::skinName() const {
  return skin_ ? skin_->name() : std::string();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = slots_[i].data->color;
    SetAttachment(int(i), slots_[i].data->attachmentName);
  }
}

const Attachment* Skeleton::GetAttachment(int slot, const std::string& attachmentName) const {
  if (skin_)
    if (const Attachment* a = skin_->GetAttachment(slot, attachmentName)) return a;
  // The default skin is skipped when it is the one worn, as it has just been searched.
  if (const Skin* d = data_->defaultSkin(); d && d != skin_) return d->GetAttachment(slot, attachmentName);
  return nullptr;
}

void Skeleton::SetAttachment(int slot, const std::string& attachmentName) {
  Slot& s = slots_[size_t(slot)];
  // The name is kept even when no attachment is found, so a later SetSkin can still resolve it.
  s.attachmentName = attachmentName;
  s.attachment = attachmentName.empty() ? nullptr : GetAttachment(slot, attachmentName);
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
  const int slot = data_->FindSlot(slotName);
  if (slot < 0) {
    Debug::LogWarning("Skeleton: rig '" + data_->name + "' has no slot '" + slotName + "'");
    return false;
  }
  // Checked before anything is written, so a miss leaves the slot as it was.
  if (!attachmentName.empty() && !GetAttachment(slot, attachmentName)) {
    Debug::LogWarning("Skeleton: rig '" + data_->name + "' has no attachment '" + attachmentName +
                      "' for slot '" + slotName + "' in skin '" + skinName() + "'");
    return false;
  }
  SetAttachment(slot, attachmentName);
  return true;
}

Slot* Skeleton::FindSlot(const std::string& slotName) {
  const int i = data_->FindSlot(slotName);
  return i < 0 ? nullptr : &slots_[size_t(i)];
}

const Slot* Skeleton::FindSlot(const std::string& slotName) const {
  const int i = data_->FindSlot(slotName);
  return i < 0 ? nullptr : &slots_[size_t(i)];
}

Bone* Skeleton::FindBone(const std::string& boneName) {
  const int i = data_->FindBone(boneName);
  return i < 0 ? nullptr : &bones_[size_t(i)];
}

// A single pass is enough only if parents come before their children in bones_; otherwise a child
// would use its parent's old transform. Under an unrotated, unscaled root at x 10, a child at x 2
// ends up at x 12.
void Skeleton::UpdateWorldTransform() {
  for (auto& b : bones_) {
    const Affine2 local = Affine2::TRS({b.x, b.y}, glm::radians(b.rotation), {b.scaleX, b.scaleY});
    b.world = b.parent < 0 ? local : bones_[size_t(b.parent)].world * local;
  }
}

}  // namespace hh
