// The two real programs: the host stand-in's menu entry opens the MIDI transfer panel in the
// running kit, and a second click opens it again.
#include "ProductKitHost.h"

using DravikKitProcess = ov::test::ProductKitHost;

TEST_F (DravikKitProcess, TheMidiTransferMenuEntryOpensItsPanel)
{
    startHostAndKit ("DVK");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Dravik 2026.09.25").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product DVK (first open)")) << kit->output() << host->output();
    EXPECT_TRUE (openFromMenu ("Dravik 2026.09.25").contains ("\"returned\""));
    ASSERT_TRUE (ov::test::runUntil ([this] { return kit->output().fromLastOccurrenceOf ("(first open)", false, false).contains ("Opening product DVK"); }))
        << kit->output();
    EXPECT_TRUE (kit->isRunning()) << kit->output();
}
