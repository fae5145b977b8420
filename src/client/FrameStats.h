// FrameStats: frame times of a run, for the median and 99th percentile that --report-fps prints.
// Keeps the latest frames in a ring of fixed size, so a long session neither grows nor allocates.
#pragma once
#include <string>
#include <vector>

namespace client {

class FrameStats {
public:
    static constexpr size_t capacity = 36000;   // ten minutes at 60 frames a second

    FrameStats() { times.reserve(capacity); }
    void Add(double seconds);
    size_t count() const { return times.size(); }
    double Percentile(double fraction) const;   // fraction 0..1 of the kept frames; 0 when empty
    std::string Summary() const;                // "frame time: median 4.10 ms, 99th percentile 6.02 ms ..."

private:
    std::vector<double> times;
    size_t next = 0;
};

}  // namespace client
