// Counts every heap allocation made on the calling thread: operator new, and the C functions the
// framework and the system libraries call themselves (malloc, calloc, realloc, the aligned forms).
// Plain builds replace those functions and forward to the C library's own; under AddressSanitizer
// or ThreadSanitizer, whose allocator must own every block, the sanitizer's allocation hook counts.
#include "AllocationCounter.h"
#include "tests/support/Sanitizers.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(OV_TEST_SANITIZED)
 #define OV_ALLOCATIONS_SEEN_BY_SANITIZER 1
// Every sanitizer runtime exports the hook; GCC installs no header declaring it.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*mallocHook) (const volatile void*, std::size_t),
                                                          void (*freeHook) (const volatile void*));
#endif

namespace
{
thread_local long countedAllocations = 0;
thread_local bool countingAllocations = false;

void countOneAllocation() noexcept
{
    if (countingAllocations)
        ++countedAllocations;
}

// Counted where it reaches malloc.
void* allocateCounted (std::size_t size)
{
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

#if OV_ALLOCATIONS_SEEN_BY_SANITIZER
void countSanitizerAllocation (const volatile void*, std::size_t) { countOneAllocation(); }
void ignoreSanitizerFree (const volatile void*) {}
const int allocationHooksInstalled = __sanitizer_install_malloc_and_free_hooks (countSanitizerAllocation, ignoreSanitizerFree);
#endif
} // namespace

#if ! OV_ALLOCATIONS_SEEN_BY_SANITIZER
// The C library's own allocator, under the names it exports for replacements to forward to.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size) noexcept
{
    countOneAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    countOneAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* block, std::size_t size) noexcept
{
    countOneAllocation();
    return __libc_realloc (block, size);
}

void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    countOneAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    return memalign (alignment, size);
}

int posix_memalign (void** block, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    *block = memalign (alignment, size);
    return *block != nullptr || size == 0 ? 0 : 12; // ENOMEM
}

void free (void* block) noexcept
{
    __libc_free (block);
}
}
#endif

void* operator new (std::size_t size) { return allocateCounted (size); }
void* operator new[] (std::size_t size) { return allocateCounted (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocateCounted (size); } catch (const std::bad_alloc&) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }

namespace ov::test
{
long countAllocations (const std::function<void()>& fn)
{
#if OV_ALLOCATIONS_SEEN_BY_SANITIZER
    (void) allocationHooksInstalled;
#endif
    countedAllocations = 0;
    countingAllocations = true;
    fn();
    countingAllocations = false;
    return countedAllocations;
}
} // namespace ov::test
