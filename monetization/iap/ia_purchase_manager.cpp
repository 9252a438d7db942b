#include "monetization/iap/ia_purchase_manager.h"
