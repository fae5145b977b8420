// FrancihseComplete: the "FranchiseComplete" analytics record.
#pragma once
#include <string>

#include "platform/services/ProductAnalytics.h"

class FrancihseComplete {
public:
    FrancihseComplete(std::string FrainchiseNumber, std::string FrainchiseName, int TotalCustomerCount, int Process)
        : FrainchiseNumber(std::move(FrainchiseNumber)), FrainchiseName(std::move(FrainchiseName)),
          TotalCustomerCount(TotalCustomerCount), Process(Process) {}

    engine::EventProperties Convert() const {
        engine::EventProperties properties;
        properties.Set("fr_number", FrainchiseNumber).Set("fr_name", FrainchiseName).Set("total_customers", TotalCustomerCount)
            .Set("process", Process);
        return properties;
    }
    static std::string GetEventName() { return "FranchiseComplete"; }

    std::string FrainchiseNumber;
    std::string FrainchiseName;
    int TotalCustomerCount;
    int Process;
};
