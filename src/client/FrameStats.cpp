/*
 * Collects frame times in a ring and reports percentiles by nearest rank.
 */
#include "client/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace client {

void FrameStats::Add(double seconds) {
    if (times.size() < capacity) {
        times.push_back(seconds);
        return;
    }
    // next stays 0 until the ring is full, so the first overwrite hits the oldest frame.
    times[next] = seconds;
    next = (next + 1) % capacity;
}

double FrameStats::Percentile(double fraction) const {
    if (times.empty()) return 0;
    // nth_element reorders its input; working on a copy keeps the ring's age order intact.
    std::vector<double> sorted = times;
    // With 5 frames the median has rank ceil(2.5) = 3, index 2.
    size_t rank = size_t(std::ceil(std::clamp(fraction, 0.0, 1.0) * double(sorted.size())));
    size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(index), sorted.end());
    return sorted[index];
}

std::string FrameStats::Summary() const {
    double median = Percentile(0.5), slow = Percentile(0.99);
    char line[160];
    std::snprintf(line, sizeof line, "frame time: median %.2f ms, 99th percentile %.2f ms over %zu frames (%.0f fps)",
                  median * 1000, slow * 1000, times.size(), median > 0 ? 1 / median : 0.0);
    return line;
}

}  // namespace client
