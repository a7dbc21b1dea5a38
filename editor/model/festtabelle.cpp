// Zeroed memory of the fixed tables.
#include "festtabelle.h"

#include <sys/mman.h>

namespace editormodel {

namespace {

// Blocks of this size and more are mapped from the system one by one.
constexpr std::size_t eigeneseiten = 64 * 1024;

} // namespace

void* nullblock(std::size_t bytes) {
    if (bytes == 0)
        bytes = 1;
    void* block = nullptr;
    if (bytes >= eigeneseiten) {
        block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            block = nullptr;
    } else {
        block = std::calloc(1, bytes);
    }
    if (!block)
        throw std::bad_alloc();
    return block;
}

void gibnullblock(void* block, std::size_t bytes) {
    if (bytes == 0)
        bytes = 1;
    if (bytes >= eigeneseiten)
        munmap(block, bytes);
    else
        std::free(block);
}

} // namespace editormodel
