// The stem-export tool's data: trigger payloads, status texts, stem names, the export argument
// and the stem list helpers.
#include "products/otr/OtrCodec.h"
#include "products/otr/OtrScoreState.h"
#include "products/otr/OtrState.h"

#include <gtest/gtest.h>

#include <vector>

using otr::OtrScoreState;

namespace
{
// Runs the otr functions on juce::ValueTree values and strings held in memory, with no panel or
// host involved. Two builders supply the input: stemTree() makes one stem and scoreWithStems() a
// score holding stems in argument order. The larger tests walk a table of cases and compare the
// result with the text or numbers the case expects. Trees are built afresh inside each test, so
// the tests share no state and can run in any order.
juce::ValueTree stemTree (int id, const juce::String& name, const juce::var& selected = {})
{
    juce::ValueTree stem (OtrScoreState::STEM);
    stem.setProperty (OtrScoreState::id, id, nullptr);
    stem.setProperty (OtrScoreState::name, name, nullptr);
    // An omitted argument leaves the property out altogether, which is a different input from
    // false: the last test expects such a stem to count as ticked.
    if (! selected.isVoid())
        stem.setProperty (OtrScoreState::selected, selected, nullptr);
    return stem;
}

juce::ValueTree scoreWithStems (std::initializer_list<juce::ValueTree> stems)
{
    juce::ValueTree score (OtrScoreState::type);
    // The score starts without a list child, so the first stemList() call has to add one.
    // ValueTree copies share their node, so appending to the returned handle changes the score
    // itself.
    for (const auto& stem : stems)
        OtrScoreState::stemList (score).appendChild (stem, nullptr);
    return score;
}
} // namespace

TEST (OtrCodec, TriggerPayloadsFillTheStemList)
{
    const juce::String stored = R"(<?xml version="1.0" encoding="UTF-8"?><SCORE_STATE exportFolder="/mix" stemIdAutoIncr="4">)"
                                R"(<STEM_LIST><STEM id="4" name="Vla" exportStatus="Exported"/></STEM_LIST></SCORE_STATE>)";
    struct Case
    {
        const char* what;
        juce::String payload, folder;
        int stems, autoIncr;
    };
    // The text splits at its first bar: a folder before it, the XML list after it. The folder
    // before the bar holds only if the list brings none, so "/scores" gives way to "/mix" but
    // survives an unreadable list.
    for (const auto& c : { Case { "folder and bar only", "/scores|", "/scores", 0, 0 },
                           Case { "a stored list keeps its folder", "/scores|" + stored, "/mix", 1, 4 },
                           Case { "an empty payload", "", "", 0, 0 },
                           Case { "no bar: all of it is the list", stored, "/mix", 1, 4 },
                           Case { "unreadable list", "/scores|<SCORE_STATE", "/scores", 0, 0 },
                           Case { "a bar in the list stays in it", "/a|<SCORE_STATE exportFolder=\"/b|c\"/>", "/b|c", 0, 0 } })
    {
        // Old content must be replaced, not merged: stem 9 would raise the child count, and
        // leftOver would still be there.
        auto score = scoreWithStems ({ stemTree (9, "old") });
        score.setProperty ("leftOver", 1, nullptr);
        otr::applyTriggerPayload (score, c.payload);
        EXPECT_TRUE (score.hasType (OtrScoreState::type)) << c.what;
        EXPECT_EQ (score[OtrScoreState::exportFolder].toString(), c.folder) << c.what;
        // getChildWithName() only looks, and an invalid tree reports no children, so a missing
        // list and an empty one both count as 0.
        EXPECT_EQ (score.getChildWithName (OtrScoreState::STEM_LIST).getNumChildren(), c.stems) << c.what;
        EXPECT_EQ ((int) score.getProperty (OtrScoreState::stemIdAutoIncr, 0), c.autoIncr) << c.what;
        EXPECT_FALSE (score.hasProperty ("leftOver")) << c.what;
    }
}

TEST (OtrCodec, StatusTextsReadAndWrite)
{
    using otr::StemStatus;
    for (auto [status, text] : { std::pair { StemStatus::Idle, "Idle" }, { StemStatus::Cued, "Cued" }, { StemStatus::Processing, "Processing" },
                                 { StemStatus::Failed, "Failed" }, { StemStatus::Exported, "Exported" } })
    {
        EXPECT_EQ (otr::stemStatusToString (status), text);
        EXPECT_EQ (otr::stemStatusFromString (text), status);
    }
    // Reading is case-sensitive, and text that matches no status becomes Idle.
    EXPECT_EQ (otr::stemStatusFromString ("exported"), StemStatus::Idle);
    EXPECT_EQ (otr::stemStatusFromString (""), StemStatus::Idle);
    EXPECT_EQ (otr::stemStatusToString (static_cast<StemStatus> (7)), "");
}

TEST (OtrCodec, StemNamesAreLegalFileNames)
{
    struct Case
    {
        const char* host;
        const char* name;
    };
    // Dots go, spaces become hyphens and bars become underscores: "Vln. I|Vln. II" gives
    // "Vln-I_Vln-II". An empty part between bars keeps both underscores.
    for (const auto& c : { Case { "Vln. I|Vln. II", "Vln-I_Vln-II" }, Case { "Vla.", "Vla" }, Case { "", "" }, Case { "a||b", "a__b" },
                           Case { "Alto Sax. 1|B/C: \"x\"?", "Alto-Sax-1_BC-x" } })
        EXPECT_EQ (otr::makeStemName (c.host), c.name) << c.host;
    // Illegal characters are dropped, not replaced, so different names can end up equal.
    EXPECT_EQ (otr::legalStemName ("a/b:c"), "abc");
    EXPECT_EQ (otr::legalStemName (juce::String::repeatedString ("x", 200)).length(), 128);
}

TEST (OtrCodec, TheExportArgumentCarriesOneStemAndTheOptions)
{
    auto score = scoreWithStems ({ stemTree (1, "Strings"), stemTree (2, "Brass") });
    score.setProperty (OtrScoreState::exportFolder, "/out", nullptr);
    juce::ValueTree options (otr::OtrState::type);
    options.setProperty (otr::OtrState::audioFormat, "Aiff", nullptr);
    options.setProperty (otr::OtrState::sampleRate, "48khz", nullptr);

    // Comparing text also fixes the order of the keys. The options tree sets no depth or bit rate,
    // so both read "Default".
    EXPECT_EQ (juce::JSON::toString (otr::makeExportPayload (score, options, 2), true),
               R"({"exportFolder": "/out", "stemList": [{"id": 2, "name": "Brass"}], "sampleRate": "48khz", "bitDepth": "Default", )"
               R"("bitRate": "Default", "audioFormat": "Aiff"})");
    // An id that is not in the list gives an empty stemList, and an invalid options tree gives
    // every default.
    EXPECT_EQ (juce::JSON::toString (otr::makeExportPayload (juce::ValueTree (OtrScoreState::type), {}, 5), true),
               R"({"exportFolder": "", "stemList": [], "sampleRate": "Default", "bitDepth": "Default", "bitRate": "Default", )"
               R"("audioFormat": "Default"})");
}

TEST (OtrCodec, StemsOfOneNameGetFilesOfTheirOwn)
{
    struct Case
    {
        std::vector<const char*> names;
        const char* files; // in list order, joined by "|"
    };
    // Names are compared after cleaning and without regard to case, and a number already in use is
    // skipped: the second "Hn" beside "Hn (2)" becomes "Hn (3)". Empty names stay empty.
    for (const auto& c : { Case { { "Hn", "Hn" }, "Hn|Hn (2)" }, Case { { "Hn", "hn", "HN" }, "Hn|hn (2)|HN (3)" },
                           Case { { "Hn (2)", "Hn", "Hn" }, "Hn (2)|Hn|Hn (3)" }, Case { { "a/b", "ab" }, "ab|ab (2)" },
                           Case { { "", "", "Vla" }, "||Vla" } })
    {
        juce::ValueTree score (OtrScoreState::type);
        // Ids run from 1 in list order, so after the loop id is also the stem count and files[id -
        // 1] is the last stem's file.
        int id = 0;
        for (const auto* name : c.names)
            OtrScoreState::stemList (score).appendChild (stemTree (++id, name), nullptr);
        juce::StringArray files;
        for (int i = 1; i <= id; ++i)
            files.add (otr::stemFileName (score, i));
        EXPECT_EQ (files.joinIntoString ("|"), c.files);
        EXPECT_EQ (otr::makeExportPayload (score, {}, id)["stemList"][0]["name"].toString(), files[id - 1]) << "the name the host is given";
    }
    EXPECT_EQ (otr::stemFileName (scoreWithStems ({ stemTree (1, "Hn") }), 2), "") << "a stem that is gone";
}

TEST (OtrCodec, TickedStemsAndIdsFollowTheList)
{
    // The four stems cover selected being absent, false, true and the string "0"; only the first
    // and third count as ticked.
    auto score = scoreWithStems ({ stemTree (1, "a"), stemTree (2, "b", false), stemTree (3, "c", true), stemTree (4, "d", "0") });
    EXPECT_EQ (OtrScoreState::tickedStemIds (score), (std::vector<int> { 1, 3 }));
    // Ids come from the stored counter, not from the list: it starts at 1 here although stem 1
    // exists, and each call saves the number it hands out.
    EXPECT_EQ (OtrScoreState::takeNextStemId (score), 1);
    EXPECT_EQ (OtrScoreState::takeNextStemId (score), 2);
    EXPECT_EQ ((int) score[OtrScoreState::stemIdAutoIncr], 2);
    EXPECT_EQ (OtrScoreState::findStem (score, 3).getName(), "c");
    EXPECT_FALSE (OtrScoreState::findStem (score, 7).isValid());
    EXPECT_EQ (OtrScoreState::exportFolderOf (score), juce::File());
    // A relative path is treated like an unset folder: both give an empty juce::File.
    score.setProperty (OtrScoreState::exportFolder, "relative/path", nullptr);
    EXPECT_EQ (OtrScoreState::exportFolderOf (score), juce::File());
}
