#include "meta_features/race/race_manager.h"
