// The bench binary's main: the usual console output, then the speed table, each figure taken from this
// run's results (medians when the run has repetitions), so that ratios to the bare loop hold on any
// machine. Times are CPU times, which a shared machine disturbs less than wall times. A row whose
// benchmarks did not run (a filter left them out) is left out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the registered benchmarks through a console reporter that also keeps each successful result
// under its run name, then prints a table from what it kept. Results arrive in ReportRuns while
// the benchmarks run; the table waits for Finalize, because some rows combine several benchmarks.
// Rows find their figures by exact run name, arguments and suffixes included, so renaming a
// benchmark or changing its arguments silently drops its row.
struct Result {
    double nanoseconds = 0;   // CPU time per iteration
    std::map<std::string, double> counters;
    std::string label;
};

double Nanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return 1;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kSecond: return 1e9;
    }
    return 1;
}

// Both overrides call the base class first, which keeps the normal console output and places the
// table after it.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A benchmark that called SkipWithError has no usable time, so it counts as not run
            // and its row disappears.
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Of the aggregates only the median is kept; mean, deviation and the like would
            // otherwise overwrite it under the same run name.
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            std::string name = run.run_name.str();
            // Single repetitions share one entry, so the last one stays; once a median exists for
            // the name, later singles are ignored.
            if (!median && medians.count(name)) continue;
            Result& result = (median ? medians : singles)[name];
            // The adjusted time is per iteration in the benchmark's own unit, so 2.5 in
            // milliseconds is stored as 2,500,000 ns and rows can be compared whatever their
            // units.
            result.nanoseconds = run.GetAdjustedCPUTime() * Nanoseconds(run.time_unit);
            result.label = run.report_label;
            for (const auto& [counter, value] : run.counters) result.counters[counter] = value.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        PrintTable();
    }

private:
    std::map<std::string, Result> medians, singles;

    // Prefers the median and falls back to the single run; null means the benchmark left no
    // result.
    const Result* Find(const std::string& name) const {
        if (auto it = medians.find(name); it != medians.end()) return &it->second;
        if (auto it = singles.find(name); it != singles.end()) return &it->second;
        return nullptr;
    }
    // Divides one iteration's time by the items it handled: 25,000 ns over 10,000 components gives
    // 2.5 ns each.
    std::optional<double> PerItem(const std::string& name, double items) const {
        const Result* result = Find(name);
        return result ? std::optional(result->nanoseconds / items) : std::nullopt;
    }
    static void Row(const char* measure, const std::string& figure) {
        std::printf("| %-58s | %s |\n", measure, figure.c_str());
    }
    // Arguments are always doubles, so counts need %.0f rather than %d; those the format does not
    // use are ignored. Text beyond 159 characters is cut off.
    static std::string Format(const char* format, double a, double b = 0, double c = 0) {
        char text[160];
        std::snprintf(text, sizeof text, format, a, b, c);
        return text;
    }

    void PrintTable() const {
        // The 60 dashes match the first column: 58 padded characters plus a space on either side.
        std::printf("\n| %-58s | %s |\n|%s|%s|\n", "Measure (medians of this run)", "Figure",
                    std::string(60, '-').c_str(), std::string(40, '-').c_str());
        // The iterations suffix is part of the run name because the benchmark fixes its iteration
        // count. The counter names must match those AutopilotStretch sets, since at() throws on a
        // missing one.
        if (const Result* pilot = Find("AutopilotStretch/600/iterations:1"))
            Row("Autopilot, first 10 game minutes from a fresh save",
                Format("%.0fx real time on the CPU, %.0fx on the wall clock", pilot->counters.at("x real time on cpu"),
                       pilot->counters.at("x real time")));
        for (int count : {100, 1000, 10000}) {
            auto frame = PerItem("BM_FrameWithActiveComponents/" + std::to_string(count), count);
            auto bare = PerItem("BM_BareVirtualCalls/" + std::to_string(count), count);
            // The ratio needs both benchmarks at the same count: 3 ns against 2 ns prints 1.50x.
            if (frame && bare)
                Row(Format("Frame cost per active component, %.0f active", count).c_str(),
                    Format("%.2f ns vs %.2f ns bare virtual calls: %.2fx", *frame, *bare, *frame / *bare));
        }
        for (int count : {1000, 10000, 64000})
            if (auto tween = PerItem("BM_LiveTweens/" + std::to_string(count), count))
                Row(Format("Live tweens, %.0f", count).c_str(), Format("%.1f ns per tween-frame", *tween));
        if (auto mixed = PerItem("BM_LiveTweensMixed/10000", 10000))
            Row("Live tweens, 10000 of five kinds", Format("%.1f ns per tween-frame", *mixed));
        if (const Result* load = Find("FranchiseLoadAndFirstFrame/1"))
            Row("First franchise load and first frame, finished save", Format("%.1f ms", load->nanoseconds / 1e6));
        if (const Result* change = Find("FranchiseSwitch"))
            Row("Franchise switch: unload built, load built, first frame", Format("%.1f ms", change->nanoseconds / 1e6));
        const Result* early = Find("GameFrameAtMinute/1/iterations:600");
        const Result* late = Find("GameFrameAtMinute/25/iterations:600");
        if (early && late)
            Row("Frame with the autopilot, minute 1 and minute 25",
                Format("%.1f us and %.1f us: %.2fx", early->nanoseconds / 1e3, late->nanoseconds / 1e3,
                       late->nanoseconds / early->nanoseconds));
        for (int franchise : {1, 2, 3}) {
            // The 3600 warm-up frames at 1/60 s each are the minute the row's title mentions.
            std::string name = "FranchiseFrame/franchise:" + std::to_string(franchise) + "/warmup:3600/staffed:1";
            if (const Result* frame = Find(name))
                Row(Format("Staffed built franchise %.0f, a minute in", franchise).c_str(),
                    Format("%.1f us a frame", frame->nanoseconds / 1e3));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Initialize removes the library's own flags from argv, so it must run before the check that
    // treats what remains as an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
