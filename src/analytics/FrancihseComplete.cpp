/*
 * Holds the figures of one completed franchise and hands them out as analytics properties, the
 * number and name as text and the two others as integers.
 */
#include "analytics/FrancihseComplete.h"

#include <utility>

// The strings arrive by value and are moved in, so a temporary is not copied.
FrancihseComplete::FrancihseComplete(std::string FrainchiseNumber, std::string FrainchiseName, int TotalCustomerCount,
                                     int Process)
    : FrainchiseNumber(std::move(FrainchiseNumber)), FrainchiseName(std::move(FrainchiseName)),
      TotalCustomerCount(TotalCustomerCount), Process(Process) {}

engine::EventProperties FrancihseComplete::Convert() const {
    engine::EventProperties properties;
    properties.Set("fr_number", FrainchiseNumber).Set("fr_name", FrainchiseName)
        .Set("total_customers", TotalCustomerCount).Set("process", Process);
    return properties;
}
