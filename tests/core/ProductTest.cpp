#include <gtest/gtest.h>

#include "ServerWindows.h"
#include "TestSupport.h"
#include "core/KitFolders.h"
#include "core/Product.h"
#include "ui/Dialogs.h"
#include "ui/Gadget2.h"
#include "ui/QuestionWindows.h"
#include "ui/StandardWindow.h"

#include <sys/stat.h>

#include <memory>
#include <vector>

namespace
{
/** The attribute of the file's root element; empty when the file is no XML. */
juce::String rootAttribute (const juce::File& file, const char* name)
{
    const auto xml = juce::parseXML (file);
    return xml != nullptr ? xml->getStringAttribute (name) : juce::String();
}

bool isLink (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISLNK (info.st_mode);
}

class NestingProduct final : public Product
{
public:
    juce::String getProductCode() const override { return "DVK"; }
    juce::String getProductName() const override { return "Dravik"; }
    juce::String getDisplayName() const override { return "Dravik MIDI Transfer"; }
    juce::String getHostPluginSource() const override { return {}; }

    std::vector<bool> firstOpens;
    bool reopenWhileOpening = false;
    bool throwOnOpen = false;

protected:
    void onOpenInterface (bool firstOpen, juce::String) override
    {
        firstOpens.push_back (firstOpen);
        if (throwOnOpen)
            throw std::runtime_error ("window could not be built");
        if (reopenWhileOpening)
            openInterface ("nested");
    }
};

struct ProductFixture : ::testing::Test
{
    ov::test::ScopedTempHome home;
    NestingProduct product;

    juce::ValueTree sampleTree()
    {
        juce::ValueTree tree ("DVK_STATE");
        tree.setProperty ("snapSettings", "Sixteenth", nullptr);
        tree.appendChild (juce::ValueTree ("TRACK").setProperty ("name", "Flute & \"Oboe\"", nullptr), nullptr);
        return tree;
    }
};
} // namespace

TEST_F (ProductFixture, FilesLieInTheProductsOwnFolders)
{
    const auto kit = utils::getKitFolder();
    EXPECT_EQ (product.getTempFolder(), kit.getChildFile ("App/temp/Dravik"));
    EXPECT_EQ (product.getPluginFile(), kit.getChildFile ("OV_Dravik.plg"));
    EXPECT_EQ (product.getPreferencesFolder(), kit.getChildFile ("Preferences/Dravik"));
    EXPECT_FALSE (product.getPreferencesFolder().exists());
    EXPECT_TRUE (product.getOrCreatePreferencesFolder().isDirectory());
}

TEST_F (ProductFixture, TheDefaultLogoIsABuiltInSquareImage)
{
    const auto logo = product.getLogoImage();
    ASSERT_FALSE (logo.isEmpty());
    const auto image = juce::ImageFileFormat::loadFrom (logo.data, (size_t) logo.size);
    EXPECT_EQ (image.getWidth(), 200);
    EXPECT_EQ (image.getHeight(), 200);
    EXPECT_TRUE (product.getShortcutIcon().isEmpty());
}

TEST_F (ProductFixture, OpeningTwiceGivesFirstOpenOnlyOnce)
{
    product.openInterface ({});
    product.openInterface ({});
    EXPECT_EQ (product.firstOpens, (std::vector<bool> { true, false }));
    EXPECT_TRUE (product.hasBeenOpened());
}

TEST_F (ProductFixture, AnOpenDuringTheFirstOpeningIsDropped)
{
    product.reopenWhileOpening = true;
    product.openInterface ({});
    EXPECT_EQ (product.firstOpens, (std::vector<bool> { true }));
}

TEST_F (ProductFixture, AFailedOpenDoesNotCountSoTheNextOpenIsTheFirst)
{
    product.throwOnOpen = true;
    EXPECT_NO_THROW (product.openInterface ({}));
    EXPECT_FALSE (product.hasBeenOpened());
    product.throwOnOpen = false;
    product.openInterface ({});
    product.openInterface ({});
    EXPECT_EQ (product.firstOpens, (std::vector<bool> { true, true, false }));
    EXPECT_TRUE (product.hasBeenOpened());
}

TEST_F (ProductFixture, StateAndPreferencesRoundTripWithCrLfLines)
{
    using Save = bool (Product::*) (const juce::ValueTree&, const juce::String&, bool) const;
    using Load = bool (Product::*) (juce::ValueTree&, const juce::String&, const utils::TreeNames&) const;
    struct Case { Save save; Load load; juce::File folder; };
    const Case cases[] = {
        { &Product::saveTempState, &Product::loadTempState, product.getTempFolder() },
        { &Product::savePreferences, &Product::loadPreferences, product.getPreferencesFolder() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.folder.getFullPathName());
        ASSERT_TRUE ((product.*c.save) (sampleTree(), "Dravik.xml", false));
        const auto text = c.folder.getChildFile ("Dravik.xml").loadFileAsString();
        EXPECT_TRUE (text.startsWith ("<?xml"));
        EXPECT_TRUE (text.contains ("\r\n"));
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

        juce::ValueTree loaded ("DVK_STATE");
        ASSERT_TRUE ((product.*c.load) (loaded, "Dravik.xml", {}));
        EXPECT_TRUE (loaded.isEquivalentTo (sampleTree()));
    }
}

TEST_F (ProductFixture, AnInvalidTreeNeverOverwritesASavedFile)
{
    ASSERT_TRUE (product.saveTempState (sampleTree(), "Dravik.xml"));
    ASSERT_TRUE (product.savePreferences (sampleTree(), "prefs.xml"));

    EXPECT_FALSE (product.saveTempState ({}, "Dravik.xml"));
    EXPECT_FALSE (product.savePreferences ({}, "prefs.xml"));

    juce::ValueTree loaded;
    ASSERT_TRUE (product.loadTempState (loaded, "Dravik.xml"));
    EXPECT_TRUE (loaded.isEquivalentTo (sampleTree()));
    ASSERT_TRUE (product.loadPreferences (loaded, "prefs.xml"));
    EXPECT_TRUE (loaded.isEquivalentTo (sampleTree()));
    EXPECT_FALSE (product.getTempFolder().getChildFile ("OTHER.xml").exists());
}

TEST_F (ProductFixture, AFileThatCannotBeReadIsSetAsideAndTheUserToldWhere)
{
    const auto folder = product.getTempFolder();
    struct Case { const char* what; const char* content; bool loads, setAside; };
    const Case cases[] = {
        { "its own tree", "<DVK_STATE a=\"1\"/>", true, false },
        { "cut short", "<DVK_STATE a=\"1\"><TRACK name=\"Flute\"/></DVK_", false, true },
        { "no XML", "snapSettings=Sixteenth", false, true },
        { "another tree's root", "<SOMETHING_ELSE a=\"1\"/>", false, true },
        { "empty: nothing to keep", "", false, false },
        { "missing", nullptr, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        folder.deleteRecursively();
        const auto file = folder.getChildFile ("Dravik.xml");
        if (c.content != nullptr)
        {
            ASSERT_TRUE (folder.createDirectory());
            ASSERT_TRUE (file.replaceWithText (c.content));
            ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0644), 0);
        }
        juce::StringArray shown;
        gfx::setDialogAnswerer ([&shown] (const juce::String&, const juce::String& message) { shown.add (message); return 0; });

        juce::ValueTree tree ("DVK_STATE");
        tree.setProperty ("kept", true, nullptr);
        const auto original = tree;
        EXPECT_EQ (product.loadTempState (tree, "Dravik.xml"), c.loads);
        EXPECT_EQ (tree == original, ! c.loads);
        EXPECT_TRUE (original.hasProperty ("kept")) << "the old tree object is never changed";

        const auto copies = folder.findChildFiles (juce::File::findFiles, false, "Dravik.unreadable-*");
        ASSERT_EQ (copies.size(), c.setAside ? 1 : 0);
        if (c.setAside)
        {
            EXPECT_TRUE (copies[0].getFileName().matchesWildcard ("Dravik.unreadable-????????-??????.xml", false)) << copies[0].getFileName();
            EXPECT_EQ (copies[0].loadFileAsString(), c.content) << "the copy holds what the file held";
            EXPECT_EQ (ov::test::permissionsOf (copies[0]), 0600) << "the damaged file was 0644; its copy may hold a secret";
            EXPECT_FALSE (file.exists()) << "the next save writes the defaults beside the copy";
            ASSERT_TRUE (ov::test::runUntil ([&shown] { return ! shown.isEmpty(); }));
            EXPECT_TRUE (shown[0].contains (file.getFullPathName()) && shown[0].contains (copies[0].getFullPathName())) << shown[0];
        }
        ASSERT_TRUE (ov::test::runPostedMessages());
        EXPECT_EQ (shown.size(), c.setAside ? 1 : 0);
        gfx::setDialogAnswerer ({});
    }
}

TEST_F (ProductFixture, AFailedSaveIsReportedOnceAndKeepsTheSavedFile)
{
    juce::StringArray shown;
    gfx::setDialogAnswerer ([&shown] (const juce::String&, const juce::String& message) { shown.add (message); return 0; });
    ASSERT_TRUE (product.saveTempState (sampleTree(), "Dravik.xml"));
    // A plain file where the preferences folder belongs: nothing can be written below it.
    ASSERT_TRUE (product.getPreferencesFolder().getParentDirectory().createDirectory());
    ASSERT_TRUE (product.getPreferencesFolder().replaceWithText ("in the way"));

    EXPECT_FALSE (product.savePreferences (sampleTree(), "prefs.xml"));
    EXPECT_FALSE (product.savePreferences (sampleTree(), "prefs.xml"));
    ASSERT_TRUE (ov::test::runUntil ([&shown] { return ! shown.isEmpty(); }));
    ASSERT_TRUE (ov::test::runPostedMessages());
    ASSERT_EQ (shown.size(), 1) << "one failure is told once a session";
    EXPECT_TRUE (shown[0].contains (product.getPreferencesFolder().getChildFile ("prefs.xml").getFullPathName())) << shown[0];

    EXPECT_FALSE (product.saveTempState ({}, "Dravik.xml")) << "an invalid tree is no failed write";
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown.size(), 1);
    gfx::setDialogAnswerer ({});
}

TEST_F (ProductFixture, SavingLeavesNoTemporaryFilesBehind)
{
    ASSERT_TRUE (product.saveTempState (sampleTree(), "Dravik.xml"));
    ASSERT_TRUE (product.saveTempState (sampleTree(), "Dravik.xml"));
    EXPECT_EQ (product.getTempFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (ProductFixture, WindowsShowWhereTheirStateSaysOnScreenOrCentredAndTitled)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "windows need a display";
    const ov::test::ServerWindows server;
    ASSERT_TRUE (server.isOpen());
    const auto mainArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    const auto centred = juce::Rectangle<int> (300, 200).withCentre (mainArea.getCentre()).getPosition();

    struct Case
    {
        const char* what;
        juce::NamedValueSet place;
        juce::Point<int> standardAt;
        bool gadgetMaximised;
    };
    const auto farRight = mainArea.getRight() + 2000, farDown = mainArea.getBottom() + 1500;
    const Case cases[] = {
        { "x and y", { { "x", 40 }, { "y", 50 } }, { 40, 50 }, false },
        { "saved on a larger screen", { { "x", farRight }, { "y", farDown } }, mainArea.getBottomRight() - juce::Point<int> (300, 200), false },
        { "left of and above the screen", { { "x", -900 }, { "y", -700 } }, mainArea.getPosition(), false },
        { "x without y", { { "x", 40 } }, centred, false },
        { "nothing", {}, centred, false },
        { "maximized", { { "maximized", true }, { "x", 40 }, { "y", 50 } }, { 40, 50 }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::ValueTree saved ("WINDOW");
        for (const auto& property : c.place)
            saved.setProperty (property.name, property.value, nullptr);

        auto state = saved.createCopy();
        StandardWindow window ("window");
        window.setSize (300, 200);
        product.showStandardWindow (&window, state);
        EXPECT_EQ (window.getScreenPosition(), c.standardAt);
        EXPECT_EQ (window.getWidth(), 300);
        EXPECT_TRUE (window.isOnDesktop() && window.isVisible() && window.isAlwaysOnTop());
        EXPECT_EQ (window.getName(), product.getDisplayName()) << "titled with the product's name";
        window.setTopLeftPosition (70, 80);
        EXPECT_EQ ((int) state["x"], 70) << "the window records its moves in the state it was shown with";
        window.setVisible (false); // else the panel moves clear of it

        Gadget2 gadget { GadgetState (saved.createCopy()) };
        gadget.setSize (300, 200);
        product.showGadget (&gadget, saved);
        ASSERT_TRUE (server.waitUntilSettled (gadget));
        EXPECT_TRUE (server.screenArea().contains (server.geometryOf (gadget))) << server.geometryOf (gadget).toString();
        EXPECT_TRUE (gadget.isOnDesktop() && gadget.isVisible() && gadget.isAlwaysOnTop());
        EXPECT_EQ (gadget.getName(), product.getDisplayName());
        if (c.gadgetMaximised)
            EXPECT_EQ (gadget.getScreenBounds(), mainArea);
        else
            EXPECT_EQ (gadget.getScreenBounds(), juce::Rectangle<int> (300, 200).withPosition (c.standardAt));
    }

    product.showGadget (nullptr, {});
    product.showStandardWindow (nullptr, {});
}

TEST_F (ProductFixture, APanelOpensClearOfTheOthersAndBelowAnOpenQuestionAsTheServerStacksThem)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "windows need a display";
    const ov::test::ServerWindows server;
    ASSERT_TRUE (server.isOpen());

    // A large panel, then a question that waits for its answer, always on top like the panels.
    StandardWindow larger ("larger");
    larger.setSize (500, 400);
    product.showStandardWindow (&larger, juce::ValueTree ("LARGER"));
    juce::DocumentWindow question ("Confirm Exit", juce::Colours::black, juce::DocumentWindow::closeButton, false);
    gfx::markAsQuestion (question);
    question.addToDesktop();
    question.centreWithSize (200, 100);
    question.setAlwaysOnTop (true);
    question.setVisible (true);

    // Then a smaller panel, centred as the larger one was, and four whose saved place is the centre,
    // where each of them first opened.
    const auto mainArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    juce::ValueTree savedAtCentre ("SAVED");
    savedAtCentre.setProperty ("x", mainArea.getCentreX() - 150, nullptr).setProperty ("y", mainArea.getCentreY() - 100, nullptr);
    std::vector<std::unique_ptr<Gadget2>> panels;
    for (int i = 0; i < 5; ++i)
    {
        const auto state = i == 0 ? juce::ValueTree ("SMALLER") : savedAtCentre.createCopy();
        panels.push_back (std::make_unique<Gadget2> (GadgetState (state)));
        panels.back()->setSize (300, 200);
        product.showGadget (panels.back().get(), state);
    }

    std::vector<juce::Component*> windows { &larger };
    for (auto& panel : panels)
        windows.push_back (panel.get());
    for (auto* window : windows)
        ASSERT_TRUE (server.waitUntilSettled (*window));
    ASSERT_TRUE (server.waitUntilSettled (question));
    const auto questionAt = server.stackingIndexOf (question);
    ASSERT_GE (questionAt, 0);
    for (size_t i = 0; i < windows.size(); ++i)
    {
        SCOPED_TRACE ("window " + juce::String ((int) i) + " at " + server.geometryOf (*windows[i]).toString());
        EXPECT_GT (questionAt, server.stackingIndexOf (*windows[i])) << "the server stacks the panel over the question";
        EXPECT_TRUE (server.screenArea().contains (server.geometryOf (*windows[i])));
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE (server.geometryOf (*windows[i]).intersects (server.geometryOf (*windows[j])))
                << "covers window " << j << " at " << server.geometryOf (*windows[j]).toString();
    }
    ov::test::pumpFor (200); // painted, for the picture only
    ov::test::writeSnapshot (server.capture (server.screenArea()), "question-over-panels.png");
}

TEST_F (ProductFixture, APanelOpensClearOfAnotherPanelsOpenDrawerAsTheServerShowsThem)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "windows need a display";
    const ov::test::ServerWindows server;
    ASSERT_TRUE (server.isOpen());

    // A panel left of the screen's centre with its drawer out to the right, across the centre,
    // where the next panel, with no saved place, first wants to go.
    const auto centre = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre();
    juce::ValueTree leftOfCentre ("LEFT");
    leftOfCentre.setProperty ("x", centre.x - 400, nullptr).setProperty ("y", centre.y - 100, nullptr);
    Gadget2 withDrawer { GadgetState (leftOfCentre) };
    withDrawer.setSize (300, 200);
    juce::Component drawerContent;
    withDrawer.setDrawer (&drawerContent, 1, -1);
    product.showGadget (&withDrawer, leftOfCentre);
    ASSERT_TRUE (server.waitUntilSettled (withDrawer));
    withDrawer.toggleDrawer();
    auto* drawer = withDrawer.getDrawerViewPort();
    ASSERT_TRUE (drawer != nullptr && drawer->isOnDesktop());
    ASSERT_TRUE (server.waitUntilSettled (*drawer));
    const auto drawerShown = server.geometryOf (*drawer);
    ASSERT_TRUE (drawerShown.contains (centre.x, centre.y)) << "drawer at " << drawerShown.toString();

    juce::ValueTree unsaved ("NEXT");
    Gadget2 next { GadgetState (unsaved) };
    next.setSize (200, 150);
    product.showGadget (&next, unsaved);
    ASSERT_TRUE (server.waitUntilSettled (next));
    const auto nextShown = server.geometryOf (next);
    EXPECT_FALSE (nextShown.intersects (drawerShown)) << "the panel at " << nextShown.toString() << " covers the drawer at " << drawerShown.toString();
    EXPECT_FALSE (nextShown.intersects (server.geometryOf (withDrawer))) << nextShown.toString();
    EXPECT_TRUE (server.screenArea().contains (nextShown)) << nextShown.toString();
    // The drawer's slide ends on a timer: closed and gone, no timer outlives the test.
    withDrawer.toggleDrawer();
    EXPECT_TRUE (ov::test::runUntil ([&] { return ! withDrawer.isDrawerOpen(); }));
}

TEST_F (ProductFixture, ATreeOfAnotherProductIsSetAsideWhileFilesWrittenBeforeTheMarkStillLoad)
{
    // Several products' trees share the root "STATE"; this one may hold "a" and "ITEM_LIST".
    const utils::TreeNames mayHold { { "a" }, { "ITEM_LIST" } };
    const auto file = product.getTempFolder().getChildFile ("state.xml");
    struct Case { const char* what; const char* content; bool loads; };
    const Case cases[] = {
        { "marked as this product's", "<STATE savedBy=\"DVK\" a=\"1\" b=\"2\"/>", true },
        { "marked as another product's", "<STATE savedBy=\"VRN\" a=\"1\"/>", false },
        { "unmarked, holding only what this product's may", "<STATE a=\"1\"><ITEM_LIST><ITEM n=\"C\"/></ITEM_LIST></STATE>", true },
        { "unmarked, with another product's property", "<STATE a=\"1\" sourceKey=\"Eb_Major\"/>", false },
        { "unmarked, with another product's child", "<STATE a=\"1\"><PEDALS/></STATE>", false },
        { "unmarked and empty", "<STATE/>", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        product.getTempFolder().deleteRecursively();
        ASSERT_TRUE (product.getTempFolder().createDirectory());
        ASSERT_TRUE (file.replaceWithText (c.content));
        juce::StringArray shown;
        gfx::setDialogAnswerer ([&shown] (const juce::String&, const juce::String& message) { shown.add (message); return 0; });

        juce::ValueTree tree ("STATE");
        EXPECT_EQ (product.loadTempState (tree, "state.xml", mayHold), c.loads);
        EXPECT_FALSE (tree.hasProperty (utils::ownerMark)) << "the mark is the file's, not the tree's";
        const auto copies = product.getTempFolder().findChildFiles (juce::File::findFiles, false, "state.unreadable-*");
        ASSERT_EQ (copies.size(), c.loads ? 0 : 1);
        ASSERT_TRUE (ov::test::runPostedMessages());
        EXPECT_EQ (shown.size(), c.loads ? 0 : 1);
        if (! c.loads)
        {
            EXPECT_EQ (copies[0].loadFileAsString(), c.content);
            EXPECT_TRUE (shown[0].contains (copies[0].getFullPathName())) << shown[0];
        }
        gfx::setDialogAnswerer ({});
    }

    // What this product saves carries its mark, so it loads whatever it holds.
    juce::ValueTree tree ("STATE");
    tree.setProperty ("addedLater", 1, nullptr);
    ASSERT_TRUE (product.saveTempState (tree, "state.xml"));
    EXPECT_EQ (rootAttribute (file, utils::ownerMark), "DVK");
    juce::ValueTree loaded ("STATE");
    ASSERT_TRUE (product.loadTempState (loaded, "state.xml", mayHold));
    EXPECT_TRUE (loaded.isEquivalentTo (tree));
}

TEST_F (ProductFixture, AStateFileThatIsALinkStaysOneAndItsTargetGetsEachSave)
{
    // The user keeps the file in a synced folder and links it into the kit's.
    const auto synced = home.path().getChildFile ("Synced");
    ASSERT_TRUE (synced.createDirectory());
    const auto target = synced.getChildFile ("Dravik.xml");
    ASSERT_TRUE (product.saveTempState (sampleTree(), "Dravik.xml"));
    const auto link = product.getTempFolder().getChildFile ("Dravik.xml");
    ASSERT_TRUE (link.moveFileTo (target));
    ASSERT_TRUE (target.createSymbolicLink (link, true));

    auto changed = sampleTree();
    changed.setProperty ("snapSettings", "Eighth", nullptr);
    ASSERT_TRUE (product.saveTempState (changed, "Dravik.xml", true));
    EXPECT_TRUE (isLink (link)) << "the save put a plain file in the link's place";
    juce::ValueTree loaded ("DVK_STATE");
    ASSERT_TRUE (product.loadTempState (loaded, "Dravik.xml"));
    EXPECT_EQ (loaded["snapSettings"].toString(), "Eighth");
    EXPECT_EQ (rootAttribute (target, "snapSettings"), "Eighth") << "the target kept the old content";
    EXPECT_EQ (ov::test::permissionsOf (target), 0600);
    EXPECT_EQ (synced.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "no temporary file left";

    // A damaged target is set aside beside itself; the link stays and the next save writes the target anew.
    ASSERT_TRUE (target.replaceWithText ("<DVK_STATE a=\"1\"><TR"));
    gfx::setDialogAnswerer ([] (const juce::String&, const juce::String&) { return 0; });
    EXPECT_FALSE (product.loadTempState (loaded, "Dravik.xml"));
    ASSERT_TRUE (ov::test::runPostedMessages());
    gfx::setDialogAnswerer ({});
    EXPECT_EQ (synced.findChildFiles (juce::File::findFiles, false, "Dravik.unreadable-*.xml").size(), 1);
    EXPECT_TRUE (isLink (link));
    ASSERT_TRUE (product.saveTempState (sampleTree(), "Dravik.xml"));
    EXPECT_TRUE (isLink (link));
    EXPECT_EQ (rootAttribute (target, "snapSettings"), "Sixteenth");
}
