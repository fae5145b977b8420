// TicketCounter: one ticket gift of a franchise, as the scene lists them: how many tickets it holds
// and how long the player waits for it.
#pragma once

struct TicketCounter {
    int ticketAmount = 0;
    float timeToShow = 0;   // seconds
};
