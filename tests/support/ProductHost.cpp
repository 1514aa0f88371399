#include "ProductHost.h"

#include "AssumedMemberLists.h"
#include "JsonShape.h"

#include "core/ProductMgr.h"
#include "hostsim/score/ScoreFile.h"
#include "products/AllProducts.h"
#include "ui/Dialogs.h"

namespace ov::test
{
hostsim::HostConfig ProductHost::productHostConfig (const juce::String& productCode)
{
    auto config = AssumedMemberLists::strictConfigFor ({ AssumedMemberLists::pluginOf (productCode) });
    config.launchForReal = false;
    return config;
}

ProductHost::ProductHost (const juce::String& productCode) : ProductHost (productCode, productHostConfig (productCode))
{
}

ProductHost::ProductHost (const juce::String& productCode, hostsim::HostConfig config) : host (std::move (config))
{
    zel_registerAllProducts();
    gfx::setDialogAnswerer ([this] (const juce::String& title, const juce::String& message)
    {
        shownMessages.add (title + ": " + message);
        return dialogAnswer;
    });
    {
        ProductMgr installer { nullptr };
        EXPECT_TRUE (installer.installCompanionPlugin());
        EXPECT_TRUE (installer.installHostPlugin (productCode));
    }
    EXPECT_EQ (host.loadInstalledPlugins().joinIntoString ("\n"), juce::String());
    for (const auto& r : host.runInitialize())
        EXPECT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (server.start (0), juce::String());
    kit = std::make_unique<Kit> (KitShellKind::desktopApp, server.port());
    product = kit->getProductMgr().getOrCreateProduct (productCode);
    EXPECT_NE (product, nullptr) << productCode;
}

ProductHost::~ProductHost()
{
    kit.reset();
    server.stop();
    gfx::setDialogAnswerer (nullptr);
}

void ProductHost::openScoreJson (const juce::String& text)
{
    hostsim::SimScore score;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (juce::JSON::parse (text), score, error)) << error;
    host.openScore (score);
}

juce::Array<juce::var> ProductHost::objectsOf (int staff, int bar, const juce::String& type) const
{
    const auto dump = host.dumpScore();
    const auto objects = staff == 0 ? dump["system"] : dump["staves"][staff - 1]["objects"];
    juce::Array<juce::var> found;
    for (const auto& o : ov::test::elementsOf (objects))
        if ((int) o["bar"] == bar && o["type"].toString() == type)
            found.add (o);
    return found;
}

juce::StringArray ProductHost::hostMessages() const
{
    juce::StringArray texts;
    for (const auto& box : host.messageBoxes())
        texts.add (box.text);
    return texts;
}
} // namespace ov::test
