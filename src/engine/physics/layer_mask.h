#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

// A set of the 32 object layers, one bit each, as level and scene data write them. Layer names
// are process-wide, like a project's settings: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water" and 5 "UI" are built in; the rest are named by the data with SetLayerName.
struct LayerMask {
  int value = 0;

  LayerMask() = default;
  LayerMask(int bits) : value(bits) {}
  operator int() const { return value; }
  bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer & 1); }

  static constexpr int kLayerCount = 32;

  // -1 for a name no layer carries.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int layer);
  // The mask of the named layers; an unknown name adds nothing and is reported once.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  template <class... Names>
  static int GetMask(std::string_view first, Names... rest) {
    return GetMask({first, std::string_view(rest)...});
  }

  // Returns false (and reports) for an index outside 0..31 or a name another layer already has.
  static bool SetLayerName(int layer, std::string name);
  // Back to the built-in names only.
  static void ResetLayerNames();
};

}  // namespace hh
