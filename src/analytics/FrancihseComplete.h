// FrancihseComplete: the analytics record of a completed franchise, logged as "FranchiseComplete".
#pragma once
#include <string>

#include "platform/services/ProductAnalytics.h"

class FrancihseComplete {
public:
    FrancihseComplete(std::string FrainchiseNumber, std::string FrainchiseName, int TotalCustomerCount, int Process);

    // "fr_number", "fr_name", "total_customers", "process".
    engine::EventProperties Convert() const;
    static std::string GetEventName() { return "FranchiseComplete"; }

    std::string FrainchiseNumber;
    std::string FrainchiseName;
    int TotalCustomerCount;
    int Process;
};
