// ThirdPartyLeaks: keeps the leak checker of sanitizer builds to our own code. SDL's video start keeps
// a D-Bus buffer for the life of the process, and the GL driver frees what it holds only by being
// unloaded, after which the checker sees it as lost. Both are outside our reach; outside sanitizer
// builds this does nothing.
#pragma once

namespace client {

// Call while a GL context is current: keeps the drivers it loaded mapped until the program ends, so
// what they hold stays reachable.
void KeepGraphicsDriversLoaded();

}  // namespace client
