// ResourceChangeEvent: the "ResourceChange" analytics record of a wallet change or an unlock.
#pragma once
#include <string>

#include "platform/services/ProductAnalytics.h"

class ResourceChangeEvent {
public:
    ResourceChangeEvent(std::string resourceName, int change_amount, int balance_amount, std::string context);

    // "resource_name", "change_amount", "balance", "context".
    engine::EventProperties Convert() const;

    std::string resourceName;
    int change_amount;
    int balance_amount;
    std::string context;
};
