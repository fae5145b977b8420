// The customer's states: empty (just activated), walking to its place in line, standing in line,
// walking out, and, for a guest who eats in, walking to its seat, eating there, and waiting by the
// counter for a seat to free.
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
    static constexpr float arrivalDistance = 0.8f;
    void ExecuteStart(CustomerStandart& manager) override;
    void ExecuteUpdate(CustomerStandart& manager) override;
    void ExecuteExit(CustomerStandart& manager) override;
    std::string_view Name() const override { return "CustomerStandartGetSitState"; }

    glm::vec3 currentTarget{0};
};

// Sitting on its chair: one item eaten every TableManager::eatInterval seconds, then up and out.
class CustomerStandartEatState : public CustomerStandartCommandBaseClass {
public:
    void ExecuteStart(CustomerStandart& manager) override;
    void ExecuteUpdate(CustomerStandart& manager) override;
    void ExecuteExit(CustomerStandart&) override {}
    std::string_view Name() const override { return "CustomerStandartEatState"; }

    float timer = 0;
};

// Every chair taken or dirty: it waits beside the counter's line, out of its way, and takes the first
// seat that frees; after the counter's eatInPatience it takes its food away.
class CustomerStandartWaitSeatState : public CustomerStandartCommandBaseClass {
public:
    static constexpr float placeSpacing = 0.8f;
    static constexpr int placesPerRow = 4;
    void ExecuteStart(CustomerStandart& manager) override;
    void ExecuteUpdate(CustomerStandart& manager) override;
    void ExecuteExit(CustomerStandart& manager) override;
    std::string_view Name() const override { return "CustomerStandartWaitSeatState"; }

    float timer = 0;
    glm::vec3 place{0};
};
