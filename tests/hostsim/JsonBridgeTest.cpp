// What a conversion to JSON made before it failed is freed; the sanitizer build's leak checker
// sees anything left behind.
#include "hostsim/language/Dictionary.h"
#include "hostsim/language/JsonBridge.h"
#include "hostsim/language/ScriptError.h"

#include <gtest/gtest.h>

TEST (JsonBridge, AConversionThatFailsPartWayFreesWhatItMade)
{
    // A dictionary holding itself fails once it is nested past the deepest JSON written, after
    // the objects of every level above were made.
    auto loop = std::make_shared<hostsim::Dictionary>();
    loop->set ("n", hostsim::Value (1));
    loop->set ("self", hostsim::Value (hostsim::ObjectPtr (loop)));
    EXPECT_THROW (hostsim::JsonBridge::toJson (hostsim::Value (hostsim::ObjectPtr (loop))), hostsim::ScriptError);
    loop->releaseHeld();
}
