// LevelProgress: what the level data hands on to the franchise floor above it, which keeps the
// progress bar, the franchise level and completion. The level data calls through it so that pads
// below the franchise floor can report progress without knowing it.
#pragma once

namespace engine {
class Transform;
}

class LevelProgress {
public:
    virtual ~LevelProgress() = default;
    virtual void Process(int n, engine::Transform* unlockedWorldPosition) = 0;
    virtual void FranchiseCompleted() = 0;
    virtual void EndFranchise() = 0;
    // On load, before the doors: a full bar without its completion key gets the key.
    virtual void RepairCompletion() = 0;
    virtual void DisableSlider() = 0;
    virtual void LoadUnlockersByLevel(int level) = 0;
    // Loading, after the wallet and after the completed pads are replayed.
    virtual void LoadProgress() = 0;
    virtual void LoadLevel() = 0;
};
