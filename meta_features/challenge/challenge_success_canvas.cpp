#include "meta_features/challenge/challenge_success_canvas.h"
