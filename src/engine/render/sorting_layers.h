#pragma once

#include <string>
#include <vector>

namespace hh {

// The named sorting layers, back to front. "Default" always exists; templates name the others.
class SortingLayers {
 public:
  // Replaces the list; "Default" is put first when the list lacks it.
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  // Position back to front; an unknown name warns once and sorts as "Default".
  static int IndexOf(const std::string& name);

 private:
  static std::vector<std::string>& List();
};

}  // namespace hh
