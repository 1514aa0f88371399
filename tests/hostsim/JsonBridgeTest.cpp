// What a conversion to JSON made before it failed is freed: the heap holds no more after many
// failed conversions than after one (under a sanitizer, whose allocator the C library does not
// see, the leak checker finds what is left behind instead).
#include "hostsim/language/Dictionary.h"
#include "hostsim/language/JsonBridge.h"
#include "hostsim/language/ScriptError.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <memory>

namespace
{
long long heapBytesInUse() { return static_cast<long long> (mallinfo2().uordblks); }
} // namespace

TEST (JsonBridge, AConversionThatFailsPartWayFreesWhatItMade)
{
    // A dictionary holding itself fails once it is nested past the deepest JSON written, after
    // the objects of every level above were made.
    auto loop = std::make_shared<hostsim::Dictionary>();
    loop->set ("n", hostsim::Value (1));
    loop->set ("self", hostsim::Value (hostsim::ObjectPtr (loop)));
    const auto failOnce = [&] { EXPECT_THROW (hostsim::JsonBridge::toJson (hostsim::Value (hostsim::ObjectPtr (loop))), hostsim::ScriptError); };
    failOnce(); // the names' shared pool and the exception machinery take their memory once
    const auto before = heapBytesInUse();
    for (int i = 0; i < 200; ++i)
        failOnce();
    // 65 objects a conversion, each with its members, would hold well over a megabyte.
    EXPECT_LT (heapBytesInUse() - before, 64 * 1024) << "objects of failed conversions are still held";
    loop->releaseHeld();
}
