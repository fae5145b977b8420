// MoneyCashPlayer: the rising cash sound of a collection: StackClip eight times, 1/16 s apart, each
// a tenth higher in pitch, then the pitch back to 1.
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

class MoneyCashPlayer : public engine::Component {
public:
    static constexpr int stackRepeats = 8;
    static constexpr float stackInterval = 0.0625f;
    static constexpr float stackVolume = 0.5f;
    static constexpr float pitchStep = 0.1f;

    void StackSound();

    // Fields the scene sets (source is taken from the own object).
    engine::AudioSource* source = nullptr;
    const engine::AudioClip* StackClip = nullptr;
    const engine::AudioClip* CashRegister = nullptr;

protected:
    void OnStart() override;

private:
    engine::Routine PlayStack();
    engine::RoutineHandle running;
};
