/*
 * Gives each test its own score with a reader bound to it. A test passes frame text through the
 * JSON parser into the reader, then looks up staves in the score and compares subtrees as text.
 */
#pragma once

#include <gtest/gtest.h>

#include "products/lmv/model/Score.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ScoreReader.h"

/** A fresh score, frames written as JSON text, and a compact one-line XML view of subtrees. */
struct FrameFixture : ::testing::Test
{
    static juce::var json (const char* text)
    {
        juce::var parsed;
        const auto result = juce::JSON::parse (juce::String::fromUTF8 (text), parsed);
        /* A non-fatal check, since ASSERT cannot return from a function with a result; after a
           failure the test goes on with whatever was parsed. */
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage() << "\n" << text;
        return parsed;
    }

    /** Reads a frame that carries the given keys plus "soundSet" and four 4/4 bars numbered 1 to 4. */
    bool readWithBars (const juce::String& extraKeys, unsigned mode = lmv::ScoreReader::fullRead, const char* soundSet = "default")
    {
        /* extraKeys is spliced in as raw JSON members, without outer braces or a leading comma. */
        const auto text = juce::String (R"({"soundSet": ")") + soundSet + R"(", "barList": [
            {"barNumber": 1, "externalBarNumber": 1, "meter": "4/4", "length": 1024},
            {"barNumber": 2, "externalBarNumber": 2, "meter": "4/4", "length": 1024},
            {"barNumber": 3, "externalBarNumber": 3, "meter": "4/4", "length": 1024},
            {"barNumber": 4, "externalBarNumber": 4, "meter": "4/4", "length": 1024}])"
            + (extraKeys.isEmpty() ? juce::String() : ", " + extraKeys) + "}";
        return reader.read (json (text.toRawUTF8()), mode);
    }

    static juce::String xml (const juce::ValueTree& tree)
    {
        /* Lets a test compare a missing subtree as text too. */
        if (! tree.isValid())
            return "(none)";
        return tree.toXmlString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    }

    juce::ValueTree staff (int id) const { return score.findStaff (id); }

    /* Must stay declared before reader, which is initialised from it. */
    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    lmv::ScoreReader reader { score };
};
