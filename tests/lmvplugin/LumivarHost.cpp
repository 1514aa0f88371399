#include "LumivarHost.h"

#include "core/ProductMgr.h"
#include "products/AllProducts.h"

namespace ov::test
{
namespace
{
hostsim::HostConfig strictHost()
{
    auto config = hostsim::HostConfig::forProjectTests();
    config.launchForReal = false;
    return config;
}
} // namespace

LumivarHost::LumivarHost() : host (strictHost())
{
    zel_registerAllProducts();
    ProductMgr installer { nullptr };
    EXPECT_TRUE (installer.installCompanionPlugin());
    EXPECT_TRUE (installer.installHostPlugin ("LMV"));
    EXPECT_EQ (host.loadInstalledPlugins().joinIntoString ("\n"), juce::String());
    for (const auto& r : host.runInitialize())
        EXPECT_TRUE (r.ok()) << r.message;
}

hostsim::RunResult LumivarHost::request (const juce::String& method, const juce::var& arg)
{
    return host.callMethod ("KLE", "callMethod", juce::Array<juce::var> { 1, "OV_Lumivar", method, arg });
}

juce::var LumivarHost::reply (const juce::String& method, const juce::var& arg)
{
    const auto r = request (method, arg);
    EXPECT_TRUE (r.ok()) << method << ": " << r.message;
    EXPECT_FALSE (r.value.hasProperty ("error")) << method << ": " << r.value["error"].toString();
    return r.value["methodRes"];
}

juce::var json (const juce::String& text)
{
    return juce::JSON::parse (text);
}
} // namespace ov::test
