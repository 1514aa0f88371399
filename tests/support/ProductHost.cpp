#include "ProductHost.h"

#include "AssumedMemberLists.h"
#include "JsonShape.h"

#include "core/ProductMgr.h"
#include "hostsim/members/ScoreObject.h"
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

// Members are built in declaration order, so the temporary home exists before the host session and
// anything installed below. The checks here are EXPECT, since ASSERT cannot return from a
// constructor: after a failed step the later ones still run.
ProductHost::ProductHost (const juce::String& productCode, hostsim::HostConfig config) : host (std::move (config))
{
    zel_registerAllProducts();
    // Set before the installer and the kit are created, so their boxes are answered too.
    // dialogAnswer is read at each box, which lets a test change the answer between two of them.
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
    // The messages are joined so that a failure prints them all; an empty string means none were
    // returned.
    EXPECT_EQ (host.loadInstalledPlugins().joinIntoString ("\n"), juce::String());
    for (const auto& r : host.runInitialize())
        EXPECT_TRUE (r.ok()) << r.message;
    // The server has to be started first, because the kit is given the port that server.port()
    // reports.
    EXPECT_EQ (server.start (0), juce::String());
    kit = std::make_unique<Kit> (KitShellKind::desktopApp, server.port());
    product = kit->getProductMgr().getOrCreateProduct (productCode);
    EXPECT_NE (product, nullptr) << productCode;
}

ProductHost::~ProductHost()
{
    // Whatever the test waited for, a failure of the stand-in's own is the likeliest cause.
    if (HasFailure() && ! host.failedCalls().isEmpty())
        ADD_FAILURE() << "plug-in calls that failed in the stand-in during the test:\n" << host.failedCalls().joinIntoString ("\n");
    // The kit closes while the server still runs and its boxes can still be recorded. The answerer
    // goes last but must go, because it holds a pointer to this fixture.
    kit.reset();
    server.stop();
    gfx::setDialogAnswerer (nullptr);
}

void ProductHost::openScoreJson (const juce::String& text)
{
    hostsim::SimScore score;
    juce::String error;
    // A failed ASSERT leaves only this method, so an unread score is never opened, but the calling
    // test carries on.
    ASSERT_TRUE (hostsim::ScoreFile::read (juce::JSON::parse (text), score, error)) << error;
    host.openScore (score);
}

juce::String ProductHost::openAnotherScore()
{
    const auto file = home.path().getChildFile ("Another.sib");
    // Each bar lasts 1024 units, so the flute's note of duration 1024 fills bar 1. Staves and bars
    // count from 1.
    const juce::String json = R"({"format": "hostsim-score", "version": 1, "bars": [1024, 1024, 1024, 1024], "staves": [)"
                              R"({"fullName": "Flute", "shortName": "Fl.", "instrument": 1, "clef": "clef.treble", "objects": [)"
                              R"({"bar": 1, "type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 72}]}]},)"
                              R"({"fullName": "Oboe", "shortName": "Ob.", "instrument": 2, "clef": "clef.treble", "objects": []}],)"
                              R"( "selection": {"staves": [1, 2], "firstBar": 1, "lastBar": 2, "startPos": 0, "endPos": -1}})";
    EXPECT_TRUE (file.replaceWithText (json));
    bringToFront (file.getFullPathName());
    return file.getFullPathName();
}

void ProductHost::bringToFront (const juce::String& path)
{
    EXPECT_EQ (host.openAnotherScoreFile (path), juce::String());
}

juce::var ProductHost::savedFormOf (const juce::String& path)
{
    for (const auto& object : host.openScoreObjects())
        if (auto& s = dynamic_cast<hostsim::ScoreObject&> (*object).score(); s.fileName == path)
        {
            auto form = hostsim::ScoreFile::write (s);
            // Set separately so that comparing two saved forms also shows a changed selection.
            form.getDynamicObject()->setProperty ("selection", hostsim::ScoreFile::writeSelection (s));
            return form;
        }
    return {};
}

juce::String ProductHost::frontScorePath()
{
    // With no active score the cast gives null, and the path returned is empty.
    auto front = std::dynamic_pointer_cast<hostsim::ScoreObject> (host.activeScoreObject());
    return front != nullptr ? front->score().fileName : juce::String();
}

juce::Array<juce::var> ProductHost::objectsOf (int staff, int bar, const juce::String& type) const
{
    const auto dump = host.dumpScore();
    // Staff 0 stands for the system objects. Real staves count from 1 and the dump's array from 0,
    // so staff 2 reads element 1.
    const auto objects = staff == 0 ? dump["system"] : ov::test::elementAt (dump["staves"], staff - 1)["objects"];
    juce::Array<juce::var> found;
    for (const auto& o : ov::test::elementsOf (objects))
        if ((int) o["bar"] == bar && o["type"].toString() == type)
            found.add (o);
    return found;
}

::testing::AssertionResult ProductHost::waitUnlessHostFails (const std::function<bool()>& condition, const juce::String& what)
{
    // Failures from before this wait are counted so that they neither end it nor appear in its
    // message.
    const auto failedBefore = host.failedCalls().size();
    const auto failed = [&] { return host.failedCalls().size() > failedBefore; };
    ov::test::runUntil ([&] { return condition() || failed(); });
    // The condition is asked again after the pumping, so it must be safe to call repeatedly. It
    // also comes before the failure check: an outcome that was reached counts as success even if
    // some call failed.
    if (condition())
        return ::testing::AssertionSuccess();
    if (failed())
    {
        auto failures = host.failedCalls();
        // Keeps the new failures only: with 2 before and 3 now, entries 0 and 1 are dropped and
        // the last one is reported.
        failures.removeRange (0, failedBefore);
        return ::testing::AssertionFailure() << what << ": a plug-in call failed in the stand-in: " << failures.joinIntoString ("\n");
    }
    return ::testing::AssertionFailure() << what << ": not within " << hangLimitMs / 1000 << " s, and no plug-in call failed in the stand-in";
}

juce::StringArray ProductHost::hostMessages() const
{
    juce::StringArray texts;
    for (const auto& box : host.messageBoxes())
        texts.add (box.text);
    return texts;
}
} // namespace ov::test
