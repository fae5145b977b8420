// The preferences flush: what the end of a frame costs when the frame changed many saved values.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/prefs/PrefsStore.h"

using namespace engine;

namespace {

constexpr int changedKeys = 100;

struct BenchDirectory {
    BenchDirectory()
        : path(std::filesystem::temp_directory_path() / ("tater-bench-prefs-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~BenchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

std::vector<std::string> StationKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < changedKeys; ++i) keys.push_back("SauceStand" + std::to_string(i) + "Bottles");
    return keys;
}

// The store of a fresh save in `directory`; a store that cannot open ends the benchmark with why.
auto OpenOrSkip(const BenchDirectory& directory, benchmark::State& state) {
    std::string message;
    auto store = PrefsStore::OpenDirectory(directory.path, message);
    if (!store) state.SkipWithError(message.c_str());
    return store;
}

void FlushOfChangedKeys(benchmark::State& state) {
    BenchDirectory directory;
    auto store = OpenOrSkip(directory, state);
    if (!store) return;
    std::vector<std::string> keys = StationKeys();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < changedKeys; ++i) store->SetInt(keys[size_t(i)], round + i);
        state.ResumeTiming();
        if (!store->Flush()) state.SkipWithError(store->error().c_str());
    }
    state.SetItemsProcessed(state.iterations() * changedKeys);
}

// Most frames of play change one value or a few: a commit of one row, the cost a frame pays for saving.
void FlushOfOneChangedKey(benchmark::State& state) {
    BenchDirectory directory;
    auto store = OpenOrSkip(directory, state);
    if (!store) return;
    std::vector<std::string> keys = StationKeys();
    for (const std::string& key : keys) store->SetInt(key, 0);   // a save of a played franchise's size
    store->Flush();
    int round = 0;
    for (auto _ : state) {
        ++round;
        store->SetInt("Money", round);
        if (!store->Flush()) state.SkipWithError(store->error().c_str());
    }
}

void SetAndFlushOfChangedKeys(benchmark::State& state) {
    BenchDirectory directory;
    auto store = OpenOrSkip(directory, state);
    if (!store) return;
    std::vector<std::string> keys = StationKeys();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < changedKeys; ++i) store->SetInt(keys[size_t(i)], round + i);
        if (!store->Flush()) state.SkipWithError(store->error().c_str());
    }
    state.SetItemsProcessed(state.iterations() * changedKeys);
}

}  // namespace

BENCHMARK(FlushOfChangedKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(FlushOfOneChangedKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetAndFlushOfChangedKeys)->Unit(benchmark::kMicrosecond);
