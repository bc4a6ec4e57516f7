#include <cstdio>

#include "engine/runtime/engine.h"

int main() {
  hh::Engine engine;
  engine.Step(1.0f / 60.0f);
  std::puts("hurryhome");
  return 0;
}
