#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** Orders names without regard to case, as the language resolves user names; a map keyed with
    it finds a name however it is spelt, without making a lower-case copy for every lookup. */
struct Caseless
{
    /** juce::String::compareIgnoreCase's order and sign. Names are nearly always ASCII: those
        bytes are compared here, and only the rest from the first other character goes through
        the wide-character tables, which dominated every name lookup. Forced inline, with the
        map's comparator: the compiler left both out of line in some batches, which cost a
        large score's fetch about a tenth of its time. */
    [[gnu::always_inline]] static int compare (const juce::String& a, const juce::String& b) noexcept
    {
        const auto* p = a.getCharPointer().getAddress();
        const auto* q = b.getCharPointer().getAddress();
        if (p == q)
            return 0;
        for (;; ++p, ++q)
        {
            const auto c = static_cast<unsigned char> (*p), d = static_cast<unsigned char> (*q);
            if (c >= 0x80 || d >= 0x80)
                return juce::CharPointer_UTF8 (p).compareIgnoreCase (juce::CharPointer_UTF8 (q));
            if (c != d)
                if (const int diff = upper (c) - upper (d); diff != 0)
                    return diff < 0 ? -1 : 1;
            if (c == 0)
                return 0;
        }
    }

    static bool equal (const juce::String& a, const juce::String& b) noexcept { return compare (a, b) == 0; }

    /** Equal for names that compare equal. */
    static size_t hash (const juce::String& s) noexcept
    {
        size_t h = 0;
        for (auto p = s.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;
            h = h * 31 + static_cast<size_t> (c < 0x80 ? upper (static_cast<int> (c)) : juce::CharacterFunctions::toUpperCase (c));
        }
        return h;
    }

    [[gnu::always_inline]] bool operator() (const juce::String& a, const juce::String& b) const noexcept { return compare (a, b) < 0; }

    /** Hash and equality for an unordered container that finds a name however it is spelt. */
    struct Hash
    {
        size_t operator() (const juce::String& s) const noexcept { return Caseless::hash (s); }
    };
    struct Equal
    {
        bool operator() (const juce::String& a, const juce::String& b) const noexcept { return Caseless::equal (a, b); }
    };

private:
    static constexpr int upper (int c) noexcept { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }
};
} // namespace hostsim
