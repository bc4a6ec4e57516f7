/*
 * Lets code attach callbacks to an object's pointer events without a component class for each use.
 * The handler overrides all pass their event to one private dispatcher, which runs the entries of
 * the matching kind in list order.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace hh {

// Pointer callbacks added from code, per event kind.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IDragHandler {
 public:
  enum class Type { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag };
  using Callback = std::function<void(const PointerEventData&)>;
  struct Entry {
    Type eventID;
    Callback callback;
  };
  std::vector<Entry> triggers;

  void Add(Type type, Callback callback) { triggers.push_back({type, std::move(callback)}); }

  void OnPointerDown(const PointerEventData& d) override { Fire(Type::PointerDown, d); }
  void OnPointerUp(const PointerEventData& d) override { Fire(Type::PointerUp, d); }
  void OnPointerClick(const PointerEventData& d) override { Fire(Type::PointerClick, d); }
  void OnPointerEnter(const PointerEventData& d) override { Fire(Type::PointerEnter, d); }
  void OnPointerExit(const PointerEventData& d) override { Fire(Type::PointerExit, d); }
  void OnDrag(const PointerEventData& d) override { Fire(Type::Drag, d); }

 private:
  // Works on a copy taken when the event arrives: a callback added meanwhile first runs on the
  // next event, and one removed meanwhile still runs for this one. Entries with an empty callback
  // are skipped.
  void Fire(Type type, const PointerEventData& d) {
    const auto copy = triggers;  // a callback may add triggers
    for (auto& e : copy)
      if (e.eventID == type && e.callback) e.callback(d);
  }
};

}  // namespace hh
