// The chord library kept between sessions: a library file that cannot be read is kept aside, and
// the user told where, before the panel's next close writes the library afresh.
#include "PeerMouse.h"
#include "TestSupport.h"

#include "products/fnc/FncIds.h"
#include "products/fnc/FncProduct.h"
#include "ui/Dialogs.h"

#include <gtest/gtest.h>

namespace
{
// Checks that a damaged chord library is not lost when the panel next saves. One product writes
// three chords, the test cuts the file short, and a second product opens and closes its panel over
// it. storedChords counts the entries in a library file; it gives 0 both for text that does not
// parse and for a library without a list.
int storedChords (const juce::File& libraryFile)
{
    const auto xml = juce::parseXML (libraryFile);
    const auto* list = xml != nullptr ? xml->getChildByName (fnc::ids::itemList.get().toString()) : nullptr;
    return list != nullptr ? list->getNumChildElements() : 0;
}
} // namespace

TEST (FncLibraryFile, ALibraryCutShortIsKeptAsideAndTheUserToldWhere)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "the panel needs a display";
    ov::test::ScopedTempHome home;
    juce::StringArray shown;
    // The answerer refers to the local list, so it is cleared at the end of the test before the
    // list goes.
    gfx::setDialogAnswerer ([&shown] (const juce::String&, const juce::String& message) { shown.add (message); return 0; });

    juce::File libraryFile;
    {
        fnc::FncProduct product;
        libraryFile = product.getPreferencesFolder().getChildFile ("library.xml");
        product.openInterface ({});
        ASSERT_NE (product.getGadget(), nullptr);
        EXPECT_EQ (product.getGadget()->getName(), "Fennic") << "the window is titled with the product's name";
        product.getState().setProperty (fnc::ids::fingering, R"({"chordName": "Am", "stringModes": [], "spots": []})", nullptr);
        // The same fingering three times still makes three entries.
        for (int i = 0; i < 3; ++i)
            ov::test::clickThroughPeer (product.getGadget()->getLibraryButton());
        product.closeGadget();
    }
    ASSERT_EQ (storedChords (libraryFile), 3);
    const auto text = libraryFile.loadFileAsString();
    // The cut takes the end of the root's closing tag, so the rest no longer parses as XML
    // although the chords are still in it.
    const auto damaged = text.dropLastCharacters (12);
    ASSERT_TRUE (libraryFile.replaceWithText (damaged));

    {
        fnc::FncProduct product;
        product.openInterface ({});
        product.closeGadget();
    }
    const auto copies = libraryFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, "library.unreadable-*.xml");
    ASSERT_EQ (copies.size(), 1);
    EXPECT_EQ (copies[0].loadFileAsString(), damaged) << "the three chords are kept as they were";
    EXPECT_EQ (storedChords (libraryFile), 0) << "the panel started from an empty library";
    ASSERT_TRUE (ov::test::runUntil ([&shown] { return ! shown.isEmpty(); }));
    // Runs what is still queued before counting, so that a second message would be caught.
    ASSERT_TRUE (ov::test::runPostedMessages());
    ASSERT_EQ (shown.size(), 1);
    EXPECT_TRUE (shown[0].contains (libraryFile.getFullPathName()) && shown[0].contains (copies[0].getFullPathName())) << shown[0];
    gfx::setDialogAnswerer ({});
}
