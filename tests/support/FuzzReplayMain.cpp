// The plain-program form of a libFuzzer target, built with the tests: replays every file of the
// seed folders (or files) named on the command line through the target's entry, so the test build
// fails when a target no longer builds and the tests fail when a seed makes it crash or trap.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace
{
std::vector<std::filesystem::path> seedFiles (int argc, char** argv)
{
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path seeds (argv[i]);
        if (std::filesystem::is_regular_file (seeds))
            files.push_back (seeds);
        else if (std::filesystem::is_directory (seeds))
            for (const auto& entry : std::filesystem::recursive_directory_iterator (seeds))
                if (entry.is_regular_file())
                    files.push_back (entry.path());
    }
    return files;
}
} // namespace

int main (int argc, char** argv)
{
    const auto files = seedFiles (argc, argv);
    for (const auto& file : files)
    {
        std::ifstream in (file, std::ios::binary);
        const std::string bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
        std::cout << "replaying " << file.string() << std::endl;
        LLVMFuzzerTestOneInput (reinterpret_cast<const std::uint8_t*> (bytes.data()), bytes.size());
    }
    if (files.empty())
    {
        std::cerr << "no seed files found" << std::endl;
        return 1;
    }
    std::cout << files.size() << " seeds replayed" << std::endl;
    return 0;
}
