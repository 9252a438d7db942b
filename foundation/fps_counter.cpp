#include "foundation/fps_counter.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/log.h"
#include "engine/time.h"
#include "foundation/sdk/params.h"
#include "foundation/sdk/scratch_text.h"
#include "foundation/vesk_event.h"

namespace {

template <class T>
double Mean(const std::vector<T>& values) {
    double sum = 0.0;
    for (T v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

}  // namespace

void FpsCounter::StartCalculateFps() {
    _active = true;
    Clear();
    _failOrWin.clear();
}

void FpsCounter::Update() {
    if (!_active) return;
    // Real frame time: slow motion must not read as a fast device.
    float frameTime = engine::Time::unscaledDeltaTime();
    _times.push_back(frameTime);
    _timer += frameTime;
    if (_timer >= m_calculateThreshold) {
        _timer = 0.f;
        AddSample(static_cast<float>(1.0 / Mean(_times)));
        _times.clear();
    }
}

void FpsCounter::EndCalculateFpsOnWin() {
    _failOrWin = "win";
    SendAverageFps();
}

void FpsCounter::EndCalculateFpsOnFail() {
    _failOrWin = "fail";
    SendAverageFps();
}

void FpsCounter::EndCalculateFPS() {
    if (!_active) return;
    _active = false;
    SendAverageFps();
    Clear();
}

// The sum in the order the samples came, as a mean over the list would add them, and the
// samples kept in order: a level's end reads both in the same frame as its other events.
void FpsCounter::AddSample(float fps) {
    _fpsSum += fps;
    _sortedFps.insert(std::upper_bound(_sortedFps.begin(), _sortedFps.end(), fps), fps);
}

void FpsCounter::SendAverageFps() {
    if (_sortedFps.empty()) return;
    double mean = _fpsSum / static_cast<double>(_sortedFps.size());
    Params p = Params::New();
    p.Set("average_fps", mean).Set("median", SortedMedian(_sortedFps)).Set("level_result", _failOrWin);
    VeskEvent::Event("fps_data", &p);
    ScratchText line;
    AppendFpsLine(line.str(), mean);
    engine::Log::Info(line.str());
}

// The shortest text that reads back, as fmt writes it in fixed notation: the level's end
// runs no formatting library for its one number. fmt's exponent forms go through fmt.
void FpsCounter::AppendFpsLine(std::string& out, double mean) {
    out.append("FPS: ");
    const double size = std::fabs(mean);
    if (mean == 0.0 || (size >= 1e-4 && size < 1e15)) {
        char digits[32];
        const auto res = std::to_chars(digits, digits + sizeof digits, mean);
        if (!std::memchr(digits, 'e', static_cast<size_t>(res.ptr - digits))) {
            out.append(digits, res.ptr);
            return;
        }
    }
    fmt::format_to(std::back_inserter(out), "{}", mean);
}

double FpsCounter::SortedMedian(const std::vector<float>& sorted) {
    if (sorted.empty()) return 0.0;
    const size_t mid = sorted.size() / 2;
    if (sorted.size() % 2 == 1) return sorted[mid];
    return (static_cast<double>(sorted[mid - 1]) + sorted[mid]) / 2.0;
}

double FpsCounter::Median(std::vector<float> samples) {
    if (samples.empty()) return 0.0;
    // The middle one (and the largest below it) without sorting a level's worth of frames.
    const size_t mid = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(mid), samples.end());
    if (samples.size() % 2 == 1) return samples[mid];
    const float below = *std::max_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(mid));
    return (static_cast<double>(below) + samples[mid]) / 2.0;
}

void FpsCounter::Clear() {
    _times.clear();
    _sortedFps.clear();
    _fpsSum = 0.0;
    _timer = 0.f;
}
