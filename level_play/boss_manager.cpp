#include "level_play/boss_manager.h"
