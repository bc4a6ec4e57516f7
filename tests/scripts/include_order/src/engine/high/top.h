#pragma once
#include <box2d/box2d.h>
#include "engine/low/bad.h"
