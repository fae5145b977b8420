/*
 * Resolves the layer "Player" to its index once, at start.
 */
#include "stations/MoneySound.h"

#include "platform/data/Layers.h"

void MoneySound::OnStart() { nLayerPlayer = engine::Layers::ToIndex("Player"); }
