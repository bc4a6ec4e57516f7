/*
 * Keeps one process-wide table of layer names and turns names into layer numbers and bit masks.
 * Lookups, renames and resets all go through Names(), which fills the table with the built-in
 * names on first use.
 */
#include "engine/physics/layer_mask.h"

#include <array>
#include <set>

#include "engine/base/log.h"

namespace hh {
namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// A static inside the function is built at the first call, so the table is ready even for code
// that runs during static initialisation.
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
  return names;
}

void WarnUnknownOnce(std::string_view name) {
  // std::less<> lets count() look up a string_view without making a string first.
  static std::set<std::string, std::less<>> warned;
  if (warned.count(name)) return;
  warned.emplace(name);
  Debug::LogWarning("Physics: no layer is named \"" + std::string(name) + "\"; the mask leaves it out");
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first
  // unnamed layer.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  // Each known name sets one bit: "Default" and "UI" are layers 0 and 5, giving 1 | 32 = 33.
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer < 0)
      WarnUnknownOnce(n);
    else
      mask |= 1u << layer;
  }
  return int(mask);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  unsigned mask = 0;
  for (const std::string& n : names) mask |= unsigned(GetMask({std::string_view(n)}));
  return int(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Debug::LogWarning("Physics: layer " + std::to_string(layer) + " is outside 0..31; name \"" + name +
                      "\" ignored");
    return false;
  }
  const int existing = NameToLayer(name);
  // Giving a layer the name it already has is allowed. An empty name is never found as existing,
  // so passing one clears the layer's name.
  if (existing >= 0 && existing != layer) {
    Debug::LogWarning("Physics: layer name \"" + name + "\" already belongs to layer " +
                      std::to_string(existing) + "; layer " + std::to_string(layer) + " keeps its name");
    return false;
  }
  Names()[layer] = std::move(name);
  return true;
}

void LayerMask::ResetLayerNames() {
  Names() = BuiltInNames();
}

}  // namespace hh
