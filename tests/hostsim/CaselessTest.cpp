#include "hostsim/language/Caseless.h"

#include <gtest/gtest.h>

namespace
{
int sign (int n) { return (n > 0) - (n < 0); }

// Maps of user names are ordered with Caseless while other code compares with the framework:
// the two must agree on every pair, or a name is found by one and missed by the other.
TEST (Caseless, OrdersAndMatchesAsTheFrameworkDoes)
{
    const char* const names[] = { "", "a", "A", "abc", "ABC", "abd", "ab", "Zebra", "apple", "a_b", "A[b", "a`", "A@",
                                  "k19", "K3", "x1", "X10", "caf\xc3\xa9", "CAF\xc3\x89", "caf\xc3\xa8", "\xc3\xa9t\xc3\xa9",
                                  "na\xc3\xafve", "NA\xc3\x8fVE", ("stra\xc3\x9f" "e"), "STRASSE" };
    for (auto* x : names)
        for (auto* y : names)
        {
            const auto a = juce::String::fromUTF8 (x), b = juce::String::fromUTF8 (y);
            EXPECT_EQ (sign (hostsim::Caseless::compare (a, b)), sign (a.compareIgnoreCase (b))) << x << " / " << y;
            if (a.equalsIgnoreCase (b))
            {
                EXPECT_EQ (hostsim::Caseless::hash (a), hostsim::Caseless::hash (b)) << x << " / " << y;
            }
        }
}
} // namespace
