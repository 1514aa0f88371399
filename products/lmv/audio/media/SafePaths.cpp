/*
 * Checks ids and relative paths as text, then the resulting file's place, so childOf yields either
 * a file below the root or the empty file.
 */
#include "products/lmv/audio/media/SafePaths.h"

namespace lmv::safe
{
bool isKitId (const juce::String& id)
{
    static constexpr int groups[] = { 8, 4, 4, 4, 12 };
    auto p = id.getCharPointer();
    for (int g = 0; g < 5; ++g)
    {
        if (g > 0 && p.getAndAdvance() != '-')
            return false;
        for (int i = 0; i < groups[g]; ++i)
        {
            // A short id runs into its terminating null, which is no hex digit, so the scan stops
            // there.
            const auto c = p.getAndAdvance();
            if (! ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return false;
        }
    }
    return p.isEmpty();
}

bool isInside (const juce::File& file, const juce::File& folder)
{
    if (file == juce::File() || folder == juce::File())
        return false;
    return file.isAChildOf (folder);
}

juce::File childOf (const juce::File& root, const juce::String& relativePath)
{
    if (root == juce::File() || relativePath.isEmpty() || relativePath.startsWithChar ('/')
        || relativePath.containsChar ('\\') || juce::File::isAbsolutePath (relativePath))
        return {};
    const auto segments = juce::StringArray::fromTokens (relativePath, "/", {});
    // Checked before getChildFile resolves them: "a/../b" would end up inside the root and pass
    // isInside.
    for (const auto& segment : segments)
        if (segment == ".." || segment == "." || segment.containsChar (0))
            return {};
    const auto child = root.getChildFile (relativePath);
    return isInside (child, root) ? child : juce::File();
}
} // namespace lmv::safe
