// The parts procedure against a recorded host link: which parts are asked for and in what order,
// what each reply does, cancelling and restarting, and what the status line then reads.
#include "RecordingSender.h"

#include "products/ivt/PartsProcedure.h"
#include "products/ivt/StatusInfoWidget.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using ivt::ExportMode;
using ivt::ExportStatus;

// Runs the procedure without a host: start puts a request in sender.sent, and the test answers it
// by hand, which moves the run on to the next ticked part. Results are read back from the shared
// score state as short texts, so one comparison covers every part and the run as a whole. Requests
// pile up over a test, so an index into sent counts across restarts too.
class IvtProcedure : public ::testing::Test
{
protected:
    IvtProcedure()
    {
        // Creating parts is refused when the template is not on disk, so an empty file is made for
        // it. The TemporaryFile deletes it again when the test ends.
        EXPECT_TRUE (templateFile.getFile().create().wasOk());
        state.setProperty (ivt::ids::partTemplateFile, templateFile.getFile().getFullPathName(), nullptr);
    }

    /** Parts 0 to count - 1, named "P0", "P1", ...; the listed ones unticked. */
    void makeParts (int count, std::initializer_list<int> unticked = {})
    {
        juce::Array<juce::var> parts;
        for (int i = 0; i < count; ++i)
            parts.add (juce::JSON::parse (R"({"partIndex": )" + juce::String (i) + R"(, "name": "P)" + juce::String (i) + "\"}"));
        // The object is reference counted, and the var made from it below takes it over, so it
        // needs no delete.
        auto* reply = new juce::DynamicObject();
        reply->setProperty ("scoreFile", "/s/a.sib");
        reply->setProperty ("partList", parts);
        score.decodePartList (juce::var (reply));
        // Unticking comes after decoding because the items exist only then, and they start out
        // ticked.
        for (int i : unticked)
            score.itemOf (i).setSelected (false);
    }

    /** The part indices of the requests sent so far. */
    juce::String requestedParts() const
    {
        juce::StringArray indices;
        for (const auto& r : sender.sent)
            indices.add (r.args["currentPartIndex"].toString());
        return indices.joinIntoString (" ");
    }

    /** Each part's status, "!" after a failed one, then the procedure's. */
    juce::String statuses()
    {
        juce::StringArray parts;
        for (const auto& item : score.items())
            parts.add (ivt::ScoreState::toText (item.getStatus()) + (item.hasFailed() ? "!" : ""));
        return parts.joinIntoString (" ") + " | " + ivt::ScoreState::toText (score.getStatus());
    }

    /** The title and the detail of a status line on the score state. */
    juce::String statusLine()
    {
        // A new widget is built on each call, so this reads what the score says now and doesn't
        // test whether a living widget follows changes.
        const ivt::StatusInfoWidget line (score);
        return line.getTitle() + " / " + line.getDetail();
    }

    juce::TemporaryFile templateFile { ".sib" };
    juce::ValueTree state { ivt::ids::IVT_STATE };
    ivt::ScoreState score;
    ov::test::RecordingSender sender;
    // Declared last because it is built from the state, score and sender above it.
    ivt::PartsProcedure procedure { state, score, sender };
};
} // namespace

TEST_F (IvtProcedure, EachTickedPartIsAskedForInTurnWithTheTemplateAndTheMode)
{
    makeParts (3, { 1 });
    procedure.start (ExportMode::CreateParts);
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "partsProcedureRun");
    EXPECT_EQ (sender.sent[0].json(), R"({"partTemplateFile": )" + juce::JSON::toString (templateFile.getFile().getFullPathName())
                                          + R"(, "currentPartIndex": 0, "exportMode": "CreateParts"})");
    EXPECT_EQ (statuses(), "InProgress Pending Pending | InProgress");
    sender.sent[0].reply (true);
    // The next request is already recorded when reply returns, so no waiting is needed between
    // steps.
    EXPECT_EQ (requestedParts(), "0 2") << "the unticked part is passed over without a request";
    EXPECT_EQ (statuses(), "Finished Pending InProgress | InProgress");
    sender.sent[1].reply (true);
    EXPECT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (statuses(), "Finished Pending Finished | Finished");
    EXPECT_EQ (score.getMode(), ExportMode::CreateParts);
    // The unticked P1 counts neither as made nor as missing, so two of three parts still read as
    // finished.
    EXPECT_EQ (statusLine(), "EXPORT FINISHED / 2 parts made: P0, P2.");
}

TEST_F (IvtProcedure, ARunThatCanMakeNothingDoesNotStartAndSaysWhy)
{
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        ExportMode mode;
        juce::String why;
    };
    // The cases share one state, so changes stay: the last case still has the missing template of
    // the one before it, yet is told that no part is built.
    const Case cases[] = {
        { "an empty list", [this] { makeParts (0); }, ExportMode::CreateParts, "The score has no parts." },
        { "nothing ticked", [this] { makeParts (2, { 0, 1 }); }, ExportMode::CreateParts, "No part is ticked." },
        { "no template", [this] { makeParts (2); state.setProperty (ivt::ids::partTemplateFile, "", nullptr); }, ExportMode::CreateParts,
          "Choose a part template first." },
        { "a template gone", [this] { makeParts (2); state.setProperty (ivt::ids::partTemplateFile, "/gone/Strings.sib", nullptr); },
          ExportMode::CreateParts, "Template not found: Strings.sib" },
        { "PDFs of parts not built", [this] { makeParts (2); }, ExportMode::MakePdfs, "No part has been built yet: press Create Parts first." },
    };
    for (const auto& c : cases)
    {
        sender.sent.clear();
        c.arrange();
        procedure.start (c.mode);
        EXPECT_TRUE (sender.sent.empty()) << c.what;
        // The run ends as Finished without having sent anything, which lets the status line show
        // the reason.
        EXPECT_EQ (score.getStatus(), ExportStatus::Finished) << c.what;
        EXPECT_EQ (statusLine(), "NOTHING EXPORTED / " + c.why) << c.what;
    }
}

TEST_F (IvtProcedure, AFailureTheHostSaysHoldsForEveryPartEndsTheRunNamingEveryPartWithTheReasonOnce)
{
    makeParts (3);
    procedure.start (ExportMode::CreateParts);
    // The reason is tidied for one line: "Error: " is dropped, the first letter becomes a capital
    // and the line break becomes a space.
    sender.sent[0].reply (juce::JSON::parse (R"({"error": "Error: could not find the template file:\n/t/x.sib", "everyPart": true})"));
    EXPECT_EQ (sender.sent.size(), 1u) << "no part after it is asked for";
    EXPECT_EQ (statuses(), "Finished! Finished! Finished! | Finished") << "the parts after it fail with it";
    EXPECT_EQ (statusLine(), "NOTHING EXPORTED / Failed: P0, P1, P2. Could not find the template file: /t/x.sib");
}

TEST_F (IvtProcedure, APartFailingAloneIsCountedWithTheFirstReasonAndTheRunGoesOn)
{
    makeParts (4);
    procedure.start (ExportMode::CreateParts);
    sender.sent[0].reply (true);
    sender.sent[1].reply (juce::JSON::parse (R"({"error": "Error: could not save the part file:\n/p/P1.sib", "everyPart": false})"));
    // A bare false carries no reason, so the one from P1 stays and is shown for both failures.
    sender.sent[2].reply (false);
    sender.sent[3].reply (true);
    EXPECT_EQ (statuses(), "Finished Finished! Finished! Finished | Finished");
    EXPECT_EQ (statusLine(), "EXPORT INCOMPLETE / Made: P0, P3. Failed: P1, P2. Could not save the part file: /p/P1.sib");
    procedure.start (ExportMode::CreateParts);
    // The first run sent four requests, so index 4 is the first of the new run. With no reason
    // given, the general text replaces the old one.
    sender.sent[4].reply (false);
    EXPECT_EQ (score.getMessage(), "The host gave no reason.") << "a new run forgets the old reason";
}

TEST_F (IvtProcedure, AFailedPartIsMarkedAndTheNextPartStillRuns)
{
    makeParts (3);
    procedure.start (ExportMode::CreateParts);
    struct Case
    {
        juce::var reply;
        const char* after;
    };
    // Each text is the state after that reply and builds on the row before. An empty var counts as
    // a failure just as false does.
    const Case cases[] = {
        { false, "Finished! InProgress Pending | InProgress" },
        { juce::var(), "Finished! Finished! InProgress | InProgress" },
        { true, "Finished! Finished! Finished | Finished" },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        // Request i exists only because the reply before it moved the run on, so a run that
        // stopped at a failure would break here.
        sender.sent[i].reply (cases[i].reply);
        EXPECT_EQ (statuses(), cases[i].after) << "reply " << i;
    }
    procedure.start (ExportMode::CreateParts);
    EXPECT_EQ (statuses(), "InProgress Pending Pending | InProgress") << "a new run forgets the failures";
}

TEST_F (IvtProcedure, CancelDuringTheSecondPartPutsItBackAndIgnoresItsLateReply)
{
    makeParts (3);
    procedure.start (ExportMode::CreateParts);
    sender.sent[0].reply (true);
    procedure.cancel();
    // The part in progress goes back to Pending while the finished one keeps its result.
    EXPECT_EQ (statuses(), "Finished Pending Pending | Pending");
    // The late reply must neither mark P1 finished nor ask for P2.
    sender.sent[1].reply (true);
    EXPECT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (statuses(), "Finished Pending Pending | Pending");
    procedure.cancel();
    EXPECT_EQ (statuses(), "Finished Pending Pending | Pending") << "a cancel outside a run changes nothing";
}

TEST_F (IvtProcedure, ARestartDropsTheReplyToTheEarlierRunsRequest)
{
    makeParts (3);
    procedure.start (ExportMode::CreateParts);
    sender.sent[0].reply (true);
    // Started again without a cancel, while the request for part 1 is still unanswered.
    procedure.start (ExportMode::CreateParts);
    EXPECT_EQ (requestedParts(), "0 1 0");
    sender.sent[1].reply (true); // the first run's part 1 answers late
    EXPECT_EQ (sender.sent.size(), 3u);
    EXPECT_EQ (statuses(), "InProgress Pending Pending | InProgress");
    // The reply to the new run's own request is still accepted, so dropping the old one has not
    // blocked the run.
    sender.sent[2].reply (true);
    EXPECT_EQ (requestedParts(), "0 1 0 1");
}

TEST_F (IvtProcedure, TheStatusLineCountsTicksUpToTheCurrentPart)
{
    makeParts (6, { 1 });
    // One widget is kept for the whole run, so it has to follow the score's changes.
    ivt::StatusInfoWidget line (score);
    EXPECT_EQ (line.getTitle(), "");
    procedure.start (ExportMode::CreateParts);
    EXPECT_EQ (line.getTitle(), "EXPORTING");
    EXPECT_EQ (line.getDetail(), "(1/5) P0");
    sender.sent[0].reply (true);
    sender.sent[1].reply (true);
    // With P1 unticked the requests go to 0, 2 and 3, so P3 is third although its index is 3 and
    // it is fourth in the list.
    EXPECT_EQ (line.getDetail(), "(3/5) P3") << "the third of five ticked parts";
    for (size_t i = 2; i < 5; ++i)
        sender.sent[i].reply (true);
    EXPECT_EQ (line.getTitle(), "EXPORT FINISHED");
    EXPECT_EQ (line.getDetail(), "5 parts made: P0, P2, P3, P4, P5.");
}

TEST_F (IvtProcedure, TheLargestPartIndexTheHostCanSendEndsTheRunWithoutOverflow)
{
    // 2147483647 is the largest value of a 32-bit int, so one more would overflow. Walking there
    // one index at a time would also take about two billion steps.
    score.decodePartList (juce::JSON::parse (R"({"partList": [{"partIndex": 0, "name": "A"}, {"partIndex": 2147483647, "name": "Z"}]})"));
    procedure.start (ExportMode::CreateParts);
    sender.sent[0].reply (true);
    EXPECT_EQ (requestedParts(), "0 2147483647") << "the gap between is passed over at once";
    // After this part no higher index exists, so the run has to end without counting past it.
    sender.sent[1].reply (true);
    EXPECT_EQ (statuses(), "Finished Finished | Finished");
}
