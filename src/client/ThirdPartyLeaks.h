// ThirdPartyLeaks: keeps the leak checker of sanitizer builds to our own code. SDL's video start keeps
// a D-Bus buffer for the life of the process, and the GL driver frees what it holds only by being
// unloaded, after which the checker sees it as lost. Both are outside our reach; outside sanitizer
// builds this does nothing.
#pragma once

namespace client {

// Call before the first window opens: Mesa's shader disk cache works from a thread of its own, and
// one still winding down at exit now and then trips the leak checker's scan of the threads.
void QuietGraphicsThreads();

// Call while a GL context is current: keeps the drivers it loaded mapped until the program ends, so
// what they hold stays reachable.
void KeepGraphicsDriversLoaded();

}  // namespace client
