// BlockPool: memory for scene objects and components, handed out by size from large blocks, so that
// the agents, colliders and animators of characters made over a game lie near each other and the
// frame's walks over them touch fewer cache lines than pieces scattered through the heap do. A freed
// piece waits for the next of its size; the blocks are kept for the program's life. Under the address
// checker a waiting piece is poisoned, so that a use after free is still caught.
#pragma once
#include <cstddef>

namespace engine::blockpool {

void* Allocate(std::size_t size);
void Release(void* pointer, std::size_t size);

}  // namespace engine::blockpool
