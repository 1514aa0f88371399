// The two real programs: the host stand-in's menu entry opens the MIDI transfer panel in the
// running kit on the state it kept, and a second click opens it again; quitting the kit keeps the
// state with the place the panel was shown at.
#include "ProductKitHost.h"

#include "core/KitFolders.h"

#include <csignal>

using DravikKitProcess = ov::test::ProductKitHost;

TEST_F (DravikKitProcess, TheMidiTransferMenuEntryOpensItsPanelOnTheKeptState)
{
    const auto stateFile = utils::getKitTempFolder().getChildFile ("Dravik").getChildFile ("Dravik.xml");
    ASSERT_TRUE (stateFile.getParentDirectory().createDirectory());
    ASSERT_TRUE (stateFile.replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                            R"(<DVK_STATE transferMode="Import" snapSettings="Eighth" includeAutomation="0"/>)"));
    startHostAndKit ("DVK");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Dravik 2026.09.25").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product DVK (first open)")) << kit->output() << host->output();
    EXPECT_TRUE (openFromMenu ("Dravik 2026.09.25").contains ("\"returned\""));
    ASSERT_TRUE (ov::test::runUntil ([this] { return kit->output().fromLastOccurrenceOf ("(first open)", false, false).contains ("Opening product DVK"); }))
        << kit->output();

    ASSERT_TRUE (kit->signal (SIGTERM));
    ASSERT_TRUE (kit->waitForExit()) << kit->output();
    EXPECT_EQ (kit->exitCode(), 0u) << kit->output();
    const auto saved = juce::parseXML (stateFile);
    ASSERT_NE (saved, nullptr) << kit->output();
    EXPECT_EQ (saved->getStringAttribute ("transferMode"), "Import");
    EXPECT_EQ (saved->getStringAttribute ("snapSettings"), "Eighth");
    EXPECT_EQ (saved->getStringAttribute ("includeAutomation"), "0");
    EXPECT_TRUE (saved->hasAttribute ("x") && saved->hasAttribute ("y")) << "the panel was placed: " << saved->toString();
}
