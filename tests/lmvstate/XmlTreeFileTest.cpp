/*
 * Checks the saving of the state tree to an XML file and its loading, above all when something
 * goes wrong. A good load replaces the caller's tree; a failed one leaves it alone, and damaged
 * content is set aside under another name, with a message to the user. A failed save must leave
 * the earlier file as it was.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "products/lmv/state/LmvState.h"
#include "products/lmv/state/XmlTreeFile.h"
#include "ui/Dialogs.h"

using namespace lmv;

namespace
{
// The order of the members matters: folder is built from home and file from folder, and members
// are initialised in the order they are declared.
struct StateFile : ::testing::Test
{
    ov::test::ScopedTempHome home;
    juce::File folder = home.path().getChildFile ("temp").getChildFile ("Lumivar");
    XmlTreeFile file { folder.getChildFile ("lmv-state.xml"), "LMV_STATE" };
};
} // namespace

TEST_F (StateFile, SavesWholeWithCrlfAndLoadsBack)
{
    LmvState state (juce::ValueTree ("LMV_STATE"));
    state.getTree().setProperty ("welcomeWizardFinished", true, nullptr);
    state.getTempoState().setBpmViewRange (40, 160);
    ASSERT_TRUE (file.save (state.getTree()));

    const auto text = file.getFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (text.contains ("\r\n"));
    // Once each CRLF pair is taken out, a line feed still left would be one written without its
    // carriage return.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file is left behind";

    juce::ValueTree loaded ("LMV_STATE");
    ASSERT_TRUE (file.load (loaded));
    EXPECT_TRUE (loaded.isEquivalentTo (state.getTree()));
    EXPECT_TRUE (LmvState (loaded).isWelcomeWizardFinished());
}

TEST_F (StateFile, DamagedFilesLeaveTheTreeAndAreKeptAside)
{
    struct Case { const char* content; const char* why; };
    const Case cases[] = {
        { "<LMV_STATE><TEMPO_STATE", "cut short" },
        { "not xml at all", "no xml" },
        { "<OTHER_STATE show=\"showTempo\"/>", "another root element" },
    };
    juce::StringArray shown;
    // Stands in for the user: it records the message and answers the dialog. It holds a reference
    // to the local list shown, so it has to be taken out again before the test ends.
    gfx::setDialogAnswerer ([&shown] (const juce::String&, const juce::String& message) { shown.add (message); return 0; });
    for (const auto& c : cases)
    {
        // Starting from an empty folder lets the check below expect exactly one copy for this
        // case.
        folder.deleteRecursively();
        folder.createDirectory();
        ASSERT_TRUE (file.getFile().replaceWithText (c.content));

        LmvState state (juce::ValueTree ("LMV_STATE"));
        auto tree = state.getTree();
        EXPECT_FALSE (file.load (tree)) << c.why;
        // Equality here means the same node, not just the same content: a failed load must not
        // point the caller's tree elsewhere.
        EXPECT_EQ (tree, state.getTree()) << c.why;

        const auto tempo = state.getTempoState();
        EXPECT_EQ (tempo.getTree()["bpmViewRange"].toString(), "0,200") << c.why;
        // The damaged file is renamed, not deleted. Its content survives to the letter under the
        // new name, while the usual name becomes free.
        const auto copies = folder.findChildFiles (juce::File::findFiles, false, "lmv-state.unreadable-*.xml");
        ASSERT_EQ (copies.size(), 1) << c.why;
        EXPECT_EQ (copies[0].loadFileAsString(), juce::String (c.content)) << c.why;
        EXPECT_FALSE (file.exists()) << c.why;
    }
    // The messages are posted, not shown during the load, so the queue has to run before they can
    // be counted.
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown.size(), 3) << "the user hears of each file kept aside";
    gfx::setDialogAnswerer ({});

    juce::ValueTree untouched ("LMV_STATE");
    // Stands for two starting points, an empty file and, with nullptr, no file or folder at all.
    // Neither has content worth keeping, so no copy may appear.
    for (const auto* content : { "", static_cast<const char*> (nullptr) })
    {
        folder.deleteRecursively();
        if (content != nullptr)
            ASSERT_TRUE (file.getFile().create());
        EXPECT_FALSE (file.load (untouched));
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*.unreadable-*"), 0) << "nothing to keep";
    }
}

TEST_F (StateFile, FailedWritesKeepTheOldFile)
{
    folder.createDirectory();
    ASSERT_TRUE (file.getFile().replaceWithText ("<LMV_STATE keep=\"1\"/>"));
    // An invalid tree has nothing to write and must be refused before the existing file is
    // touched.
    EXPECT_FALSE (file.save (juce::ValueTree()));
    EXPECT_EQ (file.getFile().loadFileAsString(), "<LMV_STATE keep=\"1\"/>");

    // A plain file in place of the folder: nothing can be written below it.
    const auto blocked = home.path().getChildFile ("blocked");
    blocked.replaceWithText ("x");
    const XmlTreeFile unwritable (blocked.getChildFile ("lmv-state.xml"), "LMV_STATE");
    EXPECT_FALSE (unwritable.save (juce::ValueTree ("LMV_STATE")));
}

TEST_F (StateFile, LoadRepointsTheCallersTree)
{
    folder.createDirectory();
    ASSERT_TRUE (file.getFile().replaceWithText ("<LMV_STATE><TEMPO_STATE show=\"showTempo\"/></LMV_STATE>"));

    juce::ValueTree tree ("LMV_STATE");
    struct Redirects : juce::ValueTree::Listener
    {
        int count = 0;
        // JUCE calls this when the ValueTree object being listened to is assigned another node.
        // One call means load replaced the tree in a single step; a listener has to treat nodes it
        // fetched earlier as outdated.
        void valueTreeRedirected (juce::ValueTree&) override { ++count; }
    } listener;
    tree.addListener (&listener);
    ASSERT_TRUE (file.load (tree));
    EXPECT_EQ (listener.count, 1);
    EXPECT_EQ (LmvState (tree).getTempoState().getShow(), 1);
    tree.removeListener (&listener);
}
