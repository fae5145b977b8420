// RemoteConfiguration: named values the game can change without a release. Values read as the
// defaults until fetched values are activated. Callbacks run on the main thread in a later frame.
//
//     remote.CheckDependencies([&](bool available) {
//         remote.Fetch(0, [&](bool completed) {
//             if (!completed || remote.lastFetchStatus() != FetchStatus::Success) return;
//             remote.Activate([&](bool) { price = int(remote.GetNumber("TablePrice")); });
//         });
//     });
#pragma once
#include <functional>
#include <string>

namespace engine {

enum class FetchStatus { Pending, Success, Failure };

class RemoteConfiguration {
public:
    virtual ~RemoteConfiguration() = default;

    virtual void CheckDependencies(std::function<void(bool available)> callback) = 0;
    // A failed fetch completes too (`completed` true); lastFetchStatus tells whether it succeeded.
    // A cache expiration above 0 answers from the last successful fetch if it is younger than that.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(bool completed)> callback) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;   // Pending before the first fetch ends
    // Makes the last fetched values current; `activated` is false when there was nothing new.
    virtual void Activate(std::function<void(bool activated)> callback) = 0;

    // Missing names read as "", 0 and false. Numbers and booleans also read as text, and text that
    // holds a number or "true"/"false" reads as those.
    virtual bool Has(const std::string& name) const = 0;
    virtual std::string GetString(const std::string& name) const = 0;
    virtual double GetNumber(const std::string& name) const = 0;
    virtual bool GetBool(const std::string& name) const = 0;
};

}  // namespace engine
