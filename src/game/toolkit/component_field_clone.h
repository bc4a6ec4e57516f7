#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh::game {

// A value read from or written to a named field of a component.
using FieldValue = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, Color>;

// The named fields a scene may copy between components, per component kind. A path names a field
// and, after a ".", a field inside it ("material.color"); kinds register the paths they offer.
class ComponentFields {
 public:
  struct Field {
    std::function<bool(const Component*)> is;  // the kind test
    std::string path;
    std::function<FieldValue(const Component*)> get;
    std::function<void(Component*, const FieldValue&)> set;
  };

  template <class T, class V>
  static void Register(std::string path, V T::*member) {
    Fields().push_back(
        {[](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, std::move(path),
         [member](const Component* c) { return FieldValue(static_cast<const T*>(c)->*member); },
         [member](Component* c, const FieldValue& v) { static_cast<T*>(c)->*member = std::get<V>(v); }});
  }
  static void Register(Field field) { Fields().push_back(std::move(field)); }

  // The field at `path` on `component`'s kind; nullptr when it offers none there.
  static const Field* Find(const Component* component, const std::string& path);

 private:
  static std::vector<Field>& Fields();
};

// Copies field values between components once, when created, then removes itself.
class ComponentFieldClone : public Component {
 public:
  struct Strings {
    std::string from, to;  // an empty `to` is the same path as `from`
  };
  struct CloneFieldInfo {
    Handle<Component> from, to;
    std::vector<Strings> variables;
  };
  std::vector<CloneFieldInfo> clonesInfo;

  void Awake() override;
};

}  // namespace hh::game
