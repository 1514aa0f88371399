/*
 * Tests the mailbox files through which the companion in the host and the kit exchange lines.
 * Triggers go out through hostOutbox.txt with ids such as H1, and the kit's lines come in through
 * guestOutbox.txt with ids such as G1. hostCommState.txt holds the companion's last id given out
 * and the last id it received, which is what keeps a line from being carried out twice. The tests
 * either let comm::Comm read the outbox and record what reaches the products, or write the kit's
 * lines by hand and watch the host's traces.
 */
#include "KleHost.h"

#include "core/IProductMessageHandler.h"
#include "core/KitFolders.h"
#include "hostlink/Comm.h"

namespace
{
using ov::test::KleHost;

struct Trigger
{
    juce::String code, message, payload;
    bool operator== (const Trigger& o) const { return code == o.code && message == o.message && payload == o.payload; }
};

struct RecordingProducts : IProductMessageHandler
{
    void processHostMessageStr (juce::String code, juce::String message, juce::String payload) override
    {
        received.push_back ({ code, message, payload });
    }
    std::vector<Trigger> received;
};

// A file that does not exist gives an empty list, the same as an empty file, and the kind of line
// ending does not matter.
juce::StringArray linesOf (const juce::File& file)
{
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

class CompanionMailbox : public KleHost
{
protected:
    juce::StringArray traces() const { return host.traces(); }
};
} // namespace

// The text after the first bar is the payload, and its own bar is kept. The state then reads H1
// for the line just written and G0, as nothing has come from the kit yet.
TEST_F (CompanionMailbox, TriggerWritesTheOutboxAndLaunchesTheInstalledKit)
{
    kle ("UserTriggerProduct", { "CVN", "harp|C major" });

    EXPECT_EQ (host.launches(), juce::StringArray { kitExecutable.getFullPathName() });
    EXPECT_TRUE (host.messageBoxes().empty());
    EXPECT_EQ (linesOf (mailbox ("hostOutbox.txt")), juce::StringArray { "H1:CVN.USER_TRIGGER|harp|C major" });
    EXPECT_EQ (linesOf (mailbox ("hostCommState.txt")), (juce::StringArray { "currentMessageId=H1", "lastReceived=G0" }));
    EXPECT_EQ (mailbox ("hostVersion.txt").loadFileAsString(), juce::String (host.config().programVersion));
}

TEST_F (CompanionMailbox, EachTriggerReachesTheKitOnceAndHandledLinesAreTidiedAway)
{
    // Declared before the link, which keeps a pointer to it, so that it is destroyed after it.
    RecordingProducts products;
    comm::Comm link (AppState(), &products, 1);

    kle ("UserTriggerProduct", { "CVN", "first" });
    kle ("UserTriggerProduct", { juce::var ("KYR"), juce::var() });
    // The call returns the number of lines it delivered. The second call finds the same file but
    // nothing new.
    EXPECT_EQ (link.processHostOutbox(), 2);
    EXPECT_EQ (link.processHostOutbox(), 0);
    EXPECT_EQ (products.received, (std::vector<Trigger> { { "CVN", "USER_TRIGGER", "first" }, { "KYR", "USER_TRIGGER", "" } }));

    // The companion keeps only the lines the kit has not handled yet.
    kle ("UserTriggerProduct", { "CVN", "third" });
    // Handled lines disappear when the next trigger is written, yet the numbering goes on: the
    // third trigger is H3 although it is alone in the file.
    EXPECT_EQ (linesOf (mailbox ("hostOutbox.txt")), juce::StringArray { "H3:CVN.USER_TRIGGER|third" });
    EXPECT_EQ (link.processHostOutbox(), 1);
    EXPECT_EQ (products.received.back(), (Trigger { "CVN", "USER_TRIGGER", "third" }));
}

TEST_F (CompanionMailbox, MissingKitIsReportedAndTheTriggerWaitsForTheNextStart)
{
    kitExecutable.deleteFile();
    kle ("UserTriggerProduct", { "KYR", "" });

    ASSERT_EQ (host.messageBoxes().size(), 1u);
    EXPECT_EQ (host.messageBoxes()[0].text,
               "Could not find the Orvanta Tools executable: \n\n" + kitExecutable.getFullPathName()
                   + "\n\nPlease try reinstalling it, or run the Orvanta uninstaller to remove these plugins from Sibelius."
                     "\n\nIf you need any help, don't hesiate to contact support.");
    // The line stays in the outbox even though the launch failed, so a kit started later can still
    // pick it up.
    EXPECT_EQ (linesOf (mailbox ("hostOutbox.txt")), juce::StringArray { "H1:KYR.USER_TRIGGER|" });
}

TEST_F (CompanionMailbox, GuestLinesCallOnlyTheKitsOwnPluginsAndEachOnlyOnce)
{
    kle ("HandleGuestRequest", juce::Array<juce::var> { juce::var() }); // the engine starts and empties the mailbox
    // Only G1 and G7 may be carried out. The lines between them fail in different ways, and none
    // of them may hold up the ones that follow.
    mailbox ("guestOutbox.txt").replaceWithText ("G1:BRD.Note|one\r\n"
                                                 "G2:Helper.Secret|x\r\n"
                                                 "G3:utils.Pos|x\r\n"
                                                 "G4:XYZ.Note|x\r\n"
                                                 "G5:BRD.NoSuchRoutine|x\r\n"
                                                 "G6:FNC.Note|not a mailbox product\r\n"
                                                 "G7:BRD.Note|seven\r\n");
    kle ("HandleGuestRequest", juce::Array<juce::var> { juce::var() });
    EXPECT_EQ (traces(), (juce::StringArray { "Brindle noted one", "Brindle noted seven" }));
    // Refused lines count as received too, otherwise they would be tried again on each request.
    EXPECT_TRUE (linesOf (mailbox ("hostCommState.txt")).contains ("lastReceived=G7"));
    // The same plug-in is the kit's own, so a request may still call it.
    EXPECT_TRUE (kle ("callMethod", { 9, "OV_Fennic", "Note", "directly" })["methodRes"].isVoid());
    EXPECT_EQ (traces().strings.getLast(), "Brindle noted directly");

    // Lines already handled are not delivered again; a later one is.
    mailbox ("guestOutbox.txt").appendText ("G8:BRD.Note|eight\r\n");
    // The file still holds G1 to G7, and only the stored G7 tells the companion to begin with G8.
    kle ("HandleGuestRequest", juce::Array<juce::var> { juce::var() });
    EXPECT_EQ (traces(), (juce::StringArray { "Brindle noted one", "Brindle noted seven", "Brindle noted directly",
                                              "Brindle noted eight" }));
    EXPECT_TRUE (host.dumpScore()["redraw"]);
}

// A single line here leads to about a hundred traces within one request, so the companion keeps
// taking up new lines during the request but has to stop at a limit and give control back.
TEST_F (CompanionMailbox, AWriterThatNeverStopsCannotHoldTheHost)
{
    kle ("HandleGuestRequest", juce::Array<juce::var> { juce::var() });
    mailbox ("guestOutbox.txt").replaceWithText ("G1:BRD.Again|1\r\n");
    kle ("HandleGuestRequest", juce::Array<juce::var> { juce::var() });
    const auto passes = traces().size();
    EXPECT_GE (passes, 100);
    EXPECT_LE (passes, 102);
    EXPECT_TRUE (host.dumpScore()["redraw"]);
}

TEST_F (CompanionMailbox, FirstRequestOfAHostSessionDeliversOnlyTheLinesNotYetHandled)
{
    // Left by an earlier host session: it handled lines 1 and 2; line 3 came from the kit just now.
    utils::getKitTempFolder().createDirectory();
    // Both files must be in place before the first request, which is the one that takes up what an
    // earlier session left. With G2 as the last line received, only G3 is still due.
    mailbox ("hostCommState.txt").replaceWithText ("currentMessageId=H4\nlastReceived=G2");
    mailbox ("guestOutbox.txt").replaceWithText ("G1:BRD.Note|one\r\nG2:BRD.Note|two\r\nG3:BRD.Note|three\r\n");

    kle ("HandleGuestRequest", juce::Array<juce::var> { juce::var() });
    EXPECT_EQ (traces(), juce::StringArray { "Brindle noted three" });
    // The session's numbering starts again for both sides.
    EXPECT_EQ (linesOf (mailbox ("guestOutbox.txt")), juce::StringArray());
    // Both counters return to zero only after G3 was delivered. The guest outbox has to be emptied
    // along with them: with G0 stored and the old lines still there, G1 to G3 would all be carried
    // out again.
    EXPECT_EQ (linesOf (mailbox ("hostCommState.txt")), (juce::StringArray { "currentMessageId=H0", "lastReceived=G0" }));
}
