// The customer's states: empty (just activated), walking to its place in line, standing in line,
// walking out, and walking to a seat (no flow of the game enters the last one).
#pragma once
#include <glm/glm.hpp>

#include "customers/CustomerStandartCommandBaseClass.h"

class CustomerStandartEmptyState : public CustomerStandartCommandBaseClass {
public:
    void ExecuteStart(CustomerStandart&) override {}
    void ExecuteUpdate(CustomerStandart&) override {}
    void ExecuteExit(CustomerStandart&) override {}
    std::string_view Name() const override { return "CustomerStandartEmptyState"; }
};

class CustomerGetInLineCommand : public CustomerStandartCommandBaseClass {
public:
    static constexpr float arrivalDistance = 0.8f;
    void ExecuteStart(CustomerStandart& manager) override;
    void ExecuteUpdate(CustomerStandart& manager) override;
    void ExecuteExit(CustomerStandart& manager) override;
    std::string_view Name() const override { return "CustomerGetInLineCommand"; }
};

class CustomerStandCommand : public CustomerStandartCommandBaseClass {
public:
    void ExecuteStart(CustomerStandart& manager) override;
    void ExecuteUpdate(CustomerStandart& manager) override;
    void ExecuteExit(CustomerStandart&) override {}
    std::string_view Name() const override { return "CustomerStandCommand"; }
};

class CustomerStandarExitCommand : public CustomerStandartCommandBaseClass {
public:
    static constexpr float leaveDistance = 2.0f;
    void ExecuteStart(CustomerStandart& manager) override;
    void ExecuteUpdate(CustomerStandart& manager) override;
    void ExecuteExit(CustomerStandart&) override {}
    std::string_view Name() const override { return "CustomerStandarExitCommand"; }
};

class CustomerStandartGetSitState : public CustomerStandartCommandBaseClass {
public:
    void ExecuteStart(CustomerStandart& manager) override;
    void ExecuteUpdate(CustomerStandart&) override {}
    void ExecuteExit(CustomerStandart& manager) override;
    std::string_view Name() const override { return "CustomerStandartGetSitState"; }

    glm::vec3 currentTarget{0};
};
