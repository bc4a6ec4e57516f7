#pragma once

#include <string>
#include <utility>

namespace hh::game {

// One preference key bound to a default. `value()` and getValue() read the store; setValue
// writes it and flushes the store at once.
class GameBooleanPreference {
 public:
  GameBooleanPreference(std::string key, bool defaultValue)
      : key(std::move(key)), defaultValue(defaultValue) {}
  bool value() const { return getValue(); }
  bool getValue() const;  // true exactly when the stored integer is 1
  void setValue(bool v);

  const std::string key;
  const bool defaultValue;
};

class GameFloatPreference {
 public:
  GameFloatPreference(std::string key, float defaultValue)
      : key(std::move(key)), defaultValue(defaultValue) {}
  float value() const { return getValue(); }
  float getValue() const;
  void setValue(float v);

  const std::string key;
  const float defaultValue;
};

class GameIntegerPreference {
 public:
  GameIntegerPreference(std::string key, int defaultValue)
      : key(std::move(key)), defaultValue(defaultValue) {}
  int value() const { return getValue(); }
  int getValue() const;
  void setValue(int v);

  const std::string key;
  const int defaultValue;
};

class GameStringPreference {
 public:
  GameStringPreference(std::string key, std::string defaultValue)
      : key(std::move(key)), defaultValue(std::move(defaultValue)) {}
  std::string value() const { return getValue(); }
  std::string getValue() const;
  void setValue(const std::string& v);

  const std::string key;
  const std::string defaultValue;
};

}  // namespace hh::game
