/*
 * Carries one change of a resource, with the balance and the context it happened in, from the code
 * that reports it to the analytics log.
 */
#include "analytics/ResourceChangeEvent.h"

#include <utility>

ResourceChangeEvent::ResourceChangeEvent(std::string resourceName, int change_amount, int balance_amount,
                                         std::string context)
    : resourceName(std::move(resourceName)), change_amount(change_amount), balance_amount(balance_amount),
      context(std::move(context)) {}

engine::EventProperties ResourceChangeEvent::Convert() const {
    engine::EventProperties properties;
    // The key is "balance" although the field is balance_amount; the other keys match their
    // fields.
    properties.Set("resource_name", resourceName).Set("change_amount", change_amount).Set("balance", balance_amount)
        .Set("context", context);
    return properties;
}
