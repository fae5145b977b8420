// ResourceChangeEvent: the "ResourceChange" analytics record of a wallet change.
#pragma once
#include <string>

#include "platform/services/ProductAnalytics.h"

class ResourceChangeEvent {
public:
    ResourceChangeEvent(std::string resourceName, int change_amount, int balance_amount, std::string context)
        : resourceName(std::move(resourceName)), change_amount(change_amount), balance_amount(balance_amount),
          context(std::move(context)) {}

    engine::EventProperties Convert() const {
        engine::EventProperties properties;
        properties.Set("resource_name", resourceName).Set("change_amount", change_amount).Set("balance", balance_amount)
            .Set("context", context);
        return properties;
    }

    std::string resourceName;
    int change_amount;
    int balance_amount;
    std::string context;
};
