// A script error is thrown through the interpreter's functions: the unwinder must find every one
// of them. It looks a function up in the program's sorted table of frame descriptions; an entry
// that covers no code (optimised compilers make such functions) hides the function that starts
// at the same address, and an exception thrown through it ends the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <link.h>
#include <sstream>
#include <vector>

namespace
{
// The unwinder's own lookup (libgcc), as it runs for every frame an exception passes.
struct EhBases
{
    void* text;
    void* data;
    void* function;
};
extern "C" const void* _Unwind_Find_FDE (void* pc, EhBases* bases);

struct SearchTable
{
    const unsigned char* header = nullptr;
    uintptr_t loadBase = 0;
};

int findOwnTable (dl_phdr_info* info, size_t, void* out)
{
    // The program itself comes first.
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_GNU_EH_FRAME)
            *static_cast<SearchTable*> (out) = { reinterpret_cast<const unsigned char*> (info->dlpi_addr + info->dlpi_phdr[i].p_vaddr),
                                                 info->dlpi_addr };
    return 1;
}

int32_t readInt32 (const unsigned char* at)
{
    int32_t v;
    std::memcpy (&v, at, sizeof v);
    return v;
}
} // namespace

TEST (UnwindTable, TheUnwinderFindsEveryFunctionOfTheProgramsSearchTable)
{
    SearchTable table;
    dl_iterate_phdr (findOwnTable, &table);
    ASSERT_NE (table.header, nullptr) << "the program has no search table of frame descriptions";
    // Version 1; the frame section's address pc-relative, the count a 4-byte number, the table's
    // entries 4-byte offsets from the header: what the linkers write for this platform.
    ASSERT_EQ (table.header[0], 1);
    ASSERT_EQ (table.header[2], 0x03);
    ASSERT_EQ (table.header[3], 0x3b);
    const auto count = static_cast<uint32_t> (readInt32 (table.header + 8));
    ASSERT_GT (count, 1000u) << "the program's table is far too short";

    std::vector<uintptr_t> hidden;
    for (uint32_t i = 0; i < count; ++i)
    {
        const auto start = reinterpret_cast<uintptr_t> (table.header) + readInt32 (table.header + 12 + 8 * i);
        EhBases bases {};
        if (_Unwind_Find_FDE (reinterpret_cast<void*> (start), &bases) == nullptr)
            hidden.push_back (start - table.loadBase);
    }
    std::ostringstream where;
    for (size_t i = 0; i < hidden.size() && i < 10; ++i)
        where << " 0x" << std::hex << hidden[i];
    EXPECT_TRUE (hidden.empty()) << hidden.size() << " of " << count << " functions cannot be unwound through; at (addr2line -f -e "
                                 << "the program):" << where.str();
}
