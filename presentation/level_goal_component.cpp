#include "presentation/level_goal_component.h"
