// SameBits: whether two plain values hold the same bytes. A setter that is handed the value it already
// holds does nothing; a bitwise test keeps -0 apart from 0 and a NaN equal to itself, so nothing that
// would show is skipped.
#pragma once
#include <cstring>

namespace engine {

template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace engine
