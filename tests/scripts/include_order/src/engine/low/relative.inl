// A relative include reaches the same file as one written from src/, and is held to the same rule.
#include "../high/top.h"
#include "nowhere.h"
