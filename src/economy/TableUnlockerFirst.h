// TableUnlockerFirst: the first table's pad; completes with the common sequence only.
#pragma once
#include "economy/TableUnlocker.h"

class TableUnlockerFirst : public TableUnlocker {};
