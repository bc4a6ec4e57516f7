#include "engine/low/bad.h"

#include "engine/high/top.h"
#include <box2d/box2d.h>
