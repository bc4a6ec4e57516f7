/*
 * Copies named fields between components through one table of accessors shared by the whole
 * program. An entry joins a kind test and a path to a getter and a setter that exchange
 * FieldValue. Awake looks up both ends of each pair with Find, checks that they exist and hold the
 * same kind of value, and copies. A pair that fails is skipped with a warning and the rest still
 * run.
 */
#include "game/toolkit/component_field_clone.h"

#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/toolkit/auto_destroy.h"
#include "game/toolkit/auto_disable.h"

namespace hh::game {
namespace {

// The fields our scenes copy; a kind that wants more registers them beside its own code.
std::vector<ComponentFields::Field> Builtins() {
  std::vector<ComponentFields::Field> out;
  // The accessors cast statically, relying on the kind test having passed; calling them on a
  // component that fails it is undefined behaviour. V is deduced from the member and has to be one
  // of FieldValue's types.
  auto add = [&out]<class T, class V>(std::string path, V T::*member) {
    out.push_back(
        {[](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, std::move(path),
         [member](const Component* c) { return FieldValue(static_cast<const T*>(c)->*member); },
         [member](Component* c, const FieldValue& v) { static_cast<T*>(c)->*member = std::get<V>(v); }});
  };
  // Fields behind a setter, which a rectangle needs to know its canvas must lay out again.
  auto addProperty = [&out]<class T, class V>(std::string path, V (T::*get)() const, void (T::*set)(V)) {
    out.push_back({[](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, std::move(path),
                   [get](const Component* c) { return FieldValue((static_cast<const T*>(c)->*get)()); },
                   [set](Component* c, const FieldValue& v) { (static_cast<T*>(c)->*set)(std::get<V>(v)); }});
  };
  addProperty("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
  addProperty("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
  addProperty("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
  addProperty("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
  add("sortingLayerName", &Renderer::sortingLayerName);
  add("sortingOrder", &Renderer::sortingOrder);
  // A member pointer to MeshRenderer cannot reach a field inside its material, so these two
  // entries are written out by hand.
  out.push_back(
      {[](const Component* c) { return dynamic_cast<const MeshRenderer*>(c) != nullptr; }, "material.color",
       [](const Component* c) { return FieldValue(static_cast<const MeshRenderer*>(c)->material.color); },
       [](Component* c, const FieldValue& v) {
         static_cast<MeshRenderer*>(c)->material.color = std::get<Color>(v);
       }});
  out.push_back({[](const Component* c) { return dynamic_cast<const MeshRenderer*>(c) != nullptr; },
                 "material.outlineWidth",
                 [](const Component* c) {
                   return FieldValue(static_cast<const MeshRenderer*>(c)->material.outlineWidth);
                 },
                 [](Component* c, const FieldValue& v) {
                   static_cast<MeshRenderer*>(c)->material.outlineWidth = std::get<float>(v);
                 }});
  add("duration", &AutoDestroy::duration);
  add("delay", &AutoDisable::delay);
  add("startOnAwake", &AutoDisable::startOnAwake);
  return out;
}

}  // namespace

// Built on the first call, so a Register that runs during static initialisation elsewhere still
// finds a ready table, with the built-in entries ahead of its own.
std::vector<ComponentFields::Field>& ComponentFields::Fields() {
  static std::vector<Field> fields = Builtins();
  return fields;
}

// The result points into the table's vector, and a later Register may move its elements, so use it
// at once and do not keep it.
const ComponentFields::Field* ComponentFields::Find(const Component* component, const std::string& path) {
  if (!component) return nullptr;
  // Later registrations win, so a kind can refine what a base class offers.
  const auto& fields = Fields();
  for (auto it = fields.rbegin(); it != fields.rend(); ++it)
    if (it->path == path && it->is(component)) return &*it;
  return nullptr;
}

void ComponentFieldClone::Awake() {
  for (const CloneFieldInfo& info : clonesInfo) {
    for (const Strings& names : info.variables) {
      const std::string& toPath = names.to.empty() ? names.from : names.to;
      const ComponentFields::Field* from = ComponentFields::Find(info.from.get(), names.from);
      const ComponentFields::Field* to = ComponentFields::Find(info.to.get(), toPath);
      // Tested before the fields, because Find answers nullptr for a null component and the
      // warning would otherwise blame the field name.
      if (!info.from || !info.to) {
        Debug::LogWarning("Toolkit: ComponentFieldClone on " + gameObject()->name() +
                          ": a component to copy is missing");
        continue;
      }
      if (!from || !to) {
        Debug::LogWarning("Toolkit: ComponentFieldClone on " + gameObject()->name() + ": no field \"" +
                          (from ? toPath : names.from) + "\" to copy");
        continue;
      }
      // Pairs are copied in the order listed, so a later pair reads what an earlier one has
      // written.
      const FieldValue value = from->get(info.from.get());
      // The setter's std::get throws when the variant holds another type, so the target's current
      // value is read just to compare kinds. Copying the float duration to the bool startOnAwake
      // is refused here; nothing is converted.
      if (to->get(info.to.get()).index() != value.index()) {
        Debug::LogWarning("Toolkit: ComponentFieldClone on " + gameObject()->name() + ": \"" + names.from +
                          "\" and \"" + toPath + "\" hold different kinds of value");
        continue;
      }
      to->set(info.to.get(), value);
    }
  }
  // Removes this component only; its object stays.
  hh::Destroy(this);
}

}  // namespace hh::game
