// Haptics: short vibrations of the device. The game switches vibration on and off in its own settings
// and asks here only when it is on; `enabled` is the engine's own switch (off in windowless runs
// that want silence). The output is a recorder until the client plugs its own.
//
//     Haptics::Light();
#pragma once
#include <array>
#include <deque>
#include <memory>

namespace engine {

enum class HapticImpact { Light, Soft, Count };

class HapticsOutput {
public:
    virtual ~HapticsOutput() = default;
    virtual void Impact(HapticImpact kind) = 0;
};

// What was felt, newest last; keeps the latest maxEntries and counts everything.
class RecordingHapticsOutput : public HapticsOutput {
public:
    static constexpr size_t maxEntries = 512;
    struct Entry {
        HapticImpact kind;
        long frame;
    };

    void Impact(HapticImpact kind) override;
    const std::deque<Entry>& entries() const { return log; }
    long CountOf(HapticImpact kind) const { return counts[size_t(kind)]; }
    void Clear();

private:
    std::deque<Entry> log;
    std::array<long, size_t(HapticImpact::Count)> counts{};
};

class Haptics {
public:
    static void Light();
    static void Soft();
    static void Play(HapticImpact kind);

    static bool enabled();
    static void SetEnabled(bool value);
    static void SetOutput(std::unique_ptr<HapticsOutput> output);   // null puts a recorder back
    static HapticsOutput& output();
    static RecordingHapticsOutput* recording();                     // the recorder, when that is the output
};

}  // namespace engine
