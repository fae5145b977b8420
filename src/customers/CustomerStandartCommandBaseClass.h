// CustomerStandartCommandBaseClass: one state of a customer. The customer runs ExecuteStart when the
// state becomes current, ExecuteUpdate every frame while it is, and ExecuteExit when it stops being.
#pragma once
#include <string_view>

class CustomerStandart;

class CustomerStandartCommandBaseClass {
public:
    virtual ~CustomerStandartCommandBaseClass() = default;
    virtual void ExecuteStart(CustomerStandart& manager) = 0;
    virtual void ExecuteUpdate(CustomerStandart& manager) = 0;
    virtual void ExecuteExit(CustomerStandart& manager) = 0;
    virtual std::string_view Name() const = 0;   // the class name, shown on the debugging label
};
