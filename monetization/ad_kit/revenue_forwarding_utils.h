#pragma once
// Partial: only the creation with its threshold and frequency that the wrapper's set-up
// makes; accumulating and forwarding revenue come with the revenue reporting.
//
// Forwards ad revenue in batches to the social network as purchases.
class RevenueForwardingUtils {
public:
    // The first call creates it with these values; later calls keep them.
    static RevenueForwardingUtils& GetInstance(double threshold, int frequencyPercentage);

    double threshold() const { return _threshold; }
    double frequency() const { return _frequency; }

private:
    RevenueForwardingUtils(double threshold, int frequencyPercentage)
        : _threshold(threshold), _frequency(frequencyPercentage * threshold / 100.0) {}
    double _threshold;
    double _frequency;
};
