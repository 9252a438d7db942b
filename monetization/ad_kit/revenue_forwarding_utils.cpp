#include "monetization/ad_kit/revenue_forwarding_utils.h"

RevenueForwardingUtils& RevenueForwardingUtils::GetInstance(double threshold, int frequencyPercentage) {
    static RevenueForwardingUtils instance(threshold, frequencyPercentage);
    return instance;
}
