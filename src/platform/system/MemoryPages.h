#pragma once
// Scratch buffers that are kept for the life of the program but used now and then.
#include <cstddef>

namespace Tessarine::Platform {

// Hands the whole memory pages inside the buffer back to the system: they stop counting as the
// program's resident memory until written again, and read as zeros meanwhile. The bytes of the
// partial pages at either end keep their values. The buffer stays the caller's, at its size.
void ReleasePages(void* data, size_t size);

}  // namespace Tessarine::Platform
