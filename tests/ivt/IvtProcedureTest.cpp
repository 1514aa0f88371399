// The parts procedure against a recorded host link: which parts are asked for and in what order,
// what each reply does, cancelling and restarting, and what the status line then reads.
#include "RecordingSender.h"

#include "products/ivt/PartsProcedure.h"
#include "products/ivt/StatusInfoWidget.h"

#include <gtest/gtest.h>

namespace
{
using ivt::ExportMode;
using ivt::ExportStatus;

class IvtProcedure : public ::testing::Test
{
protected:
    /** Parts 0 to count - 1, named "P0", "P1", ...; the listed ones unticked. */
    void makeParts (int count, std::initializer_list<int> unticked = {})
    {
        juce::Array<juce::var> parts;
        for (int i = 0; i < count; ++i)
            parts.add (juce::JSON::parse (R"({"partIndex": )" + juce::String (i) + R"(, "name": "P)" + juce::String (i) + "\"}"));
        auto* reply = new juce::DynamicObject();
        reply->setProperty ("scoreFile", "/s/a.sib");
        reply->setProperty ("partList", parts);
        score.decodePartList (juce::var (reply));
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

    juce::ValueTree state { ivt::ids::IVT_STATE };
    ivt::ScoreState score;
    ov::test::RecordingSender sender;
    ivt::PartsProcedure procedure { state, score, sender };
};
} // namespace

TEST_F (IvtProcedure, EachTickedPartIsAskedForInTurnWithTheTemplateAndTheMode)
{
    state.setProperty (ivt::ids::partTemplateFile, "/t/template.sib", nullptr);
    makeParts (3, { 1 });
    procedure.start (ExportMode::MakePdfs);
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "partsProcedureRun");
    EXPECT_EQ (sender.sent[0].json(), R"({"partTemplateFile": "/t/template.sib", "currentPartIndex": 0, "exportMode": "MakePdfs"})");
    EXPECT_EQ (statuses(), "InProgress Pending Pending | InProgress");
    sender.sent[0].reply (true);
    EXPECT_EQ (requestedParts(), "0 2") << "the unticked part is passed over without a request";
    EXPECT_EQ (statuses(), "Finished Pending InProgress | InProgress");
    sender.sent[1].reply (true);
    EXPECT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (statuses(), "Finished Pending Finished | Finished");
    EXPECT_EQ (score.getMode(), ExportMode::MakePdfs);
}

TEST_F (IvtProcedure, WithoutATickedPartTheProcedureFinishesAtOnce)
{
    for (int count : { 0, 2 })
    {
        sender.sent.clear();
        makeParts (count);
        score.setAllSelected (false);
        procedure.start (ExportMode::CreateParts);
        EXPECT_TRUE (sender.sent.empty()) << count << " parts";
        EXPECT_EQ (score.getStatus(), ExportStatus::Finished) << count << " parts";
    }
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
    const Case cases[] = {
        { false, "Finished! InProgress Pending | InProgress" },
        { juce::var(), "Finished! Finished! InProgress | InProgress" },
        { true, "Finished! Finished! Finished | Finished" },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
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
    EXPECT_EQ (statuses(), "Finished Pending Pending | Pending");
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
    procedure.start (ExportMode::CreateParts);
    EXPECT_EQ (requestedParts(), "0 1 0");
    sender.sent[1].reply (true); // the first run's part 1 answers late
    EXPECT_EQ (sender.sent.size(), 3u);
    EXPECT_EQ (statuses(), "InProgress Pending Pending | InProgress");
    sender.sent[2].reply (true);
    EXPECT_EQ (requestedParts(), "0 1 0 1");
}

TEST_F (IvtProcedure, TheStatusLineCountsTicksUpToTheCurrentPart)
{
    makeParts (6, { 1 });
    ivt::StatusInfoWidget line (score);
    EXPECT_EQ (line.getTitle(), "");
    procedure.start (ExportMode::CreateParts);
    EXPECT_EQ (line.getTitle(), "EXPORTING");
    EXPECT_EQ (line.getDetail(), "(1/5) P0");
    sender.sent[0].reply (true);
    sender.sent[1].reply (true);
    EXPECT_EQ (line.getDetail(), "(3/5) P3") << "the third of five ticked parts";
    for (size_t i = 2; i < 5; ++i)
        sender.sent[i].reply (true);
    EXPECT_EQ (line.getTitle(), "EXPORT FINISHED");
    EXPECT_EQ (line.getDetail(), "");
}

TEST_F (IvtProcedure, TheLargestPartIndexTheHostCanSendEndsTheRunWithoutOverflow)
{
    score.decodePartList (juce::JSON::parse (R"({"partList": [{"partIndex": 0, "name": "A"}, {"partIndex": 2147483647, "name": "Z"}]})"));
    procedure.start (ExportMode::CreateParts);
    sender.sent[0].reply (true);
    EXPECT_EQ (requestedParts(), "0 2147483647") << "the gap between is passed over at once";
    sender.sent[1].reply (true);
    EXPECT_EQ (statuses(), "Finished Finished | Finished");
}
