#pragma once
// Measures how smoothly a level plays: while active, every 0.2 s of frames becomes one
// frame-rate sample, and the level's end sends their mean and median to analytics. Owned
// and updated every frame by the game manager.
#include <string>
#include <vector>

class FpsCounter {
public:
    static constexpr float m_calculateThreshold = 0.2f;  // seconds of frames per sample

    // Level start: active, every sample and the result text cleared.
    void StartCalculateFps();
    // Once per frame; nothing while inactive.
    void Update();
    // These two send with the result text and leave the counter running with its samples.
    void EndCalculateFpsOnWin();
    void EndCalculateFpsOnFail();
    // When active: stops, sends and clears.
    void EndCalculateFPS();
    // "fps_data" with the mean, the median and the result text; nothing without samples.
    void SendAverageFps();

    // Middle value, or the mean of the two middle values of an even count; 0 when empty.
    static double Median(std::vector<float> samples);
    // The same for samples already in ascending order.
    static double SortedMedian(const std::vector<float>& sorted);
    // "FPS: " and the mean as fmt writes "{}" of it.
    static void AppendFpsLine(std::string& out, double mean);

private:
    void Clear();
    void AddSample(float fps);

    std::vector<float> _times;    // frame times since the last sample, seconds
    std::vector<float> _sortedFps;  // frames per second, ascending
    double _fpsSum = 0.0;           // of the samples, in the order they came
    bool _active = false;
    float _timer = 0.f;
    std::string _failOrWin;
};
