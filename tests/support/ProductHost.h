#pragma once

#include "TestSupport.h"

#include "core/Kit.h"
#include "core/Product.h"
#include "hostsim/connect/ConnectServer.h"
#include "hostsim/session/HostSession.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** One product in this process, in a kit linked over a real socket to a strict stand-in that runs
    the companion and the product's own host plug-in, both installed by the kit into a temporary
    HOME. The kit's message boxes are answered here and recorded. Link the area with ov_kit and
    ov_hostsim and add ProductHost.cpp to its sources. */
class ProductHost : public ::testing::Test
{
protected:
    explicit ProductHost (const juce::String& productCode);
    /** As above, with the stand-in's settings given (start from productHostConfig). */
    ProductHost (const juce::String& productCode, hostsim::HostConfig config);
    /** The strict stand-in that launches nothing for real, trusting the assumed members the
        companion and the product's plug-in are listed to rely on (AssumedMemberLists). */
    static hostsim::HostConfig productHostConfig (const juce::String& productCode);
    ~ProductHost() override;

    template <typename ProductType>
    ProductType& productAs() { return *dynamic_cast<ProductType*> (product); }

    /** Opens a score written in the stand-in's score format. */
    void openScoreJson (const juce::String& text);
    /** The objects of one type in a bar of a staff, from the stand-in's score dump. */
    juce::Array<juce::var> objectsOf (int staff, int bar, const juce::String& type) const;
    /** Writes a second score into the temporary home and opens it beside the open one, in front (as
        Sibelius.Open does): two staves (Flute, Oboe) of four 4/4 bars, a note in the flute's first
        bar, bars 1-2 of both staves selected. Returns its path. */
    juce::String openAnotherScore();
    /** Brings an open score to the front by its path. */
    void bringToFront (const juce::String& path);
    /** An open score, in front or not, as the stand-in saves it, with its selection:
        what a routine must leave alone. Void when no open score has the path. */
    juce::var savedFormOf (const juce::String& path);
    /** The path of the score in front. */
    juce::String frontScorePath();
    /** The texts of the host's message boxes, in order. */
    juce::StringArray hostMessages() const;
    /** Pumps the message loop until the condition holds, up to the hang limit. It ends at once when a
        plug-in call fails in the stand-in (strict mode refusing a member it does not trust, a
        run-time error) and names why: a product waiting for that call's answer would otherwise wait
        out the hang limit and say nothing of the cause. What names the awaited outcome. */
    [[nodiscard]] ::testing::AssertionResult waitUnlessHostFails (const std::function<bool()>& condition, const juce::String& what);

    /** What the kit's message boxes showed, as "<title>: <text>". */
    juce::StringArray shownMessages;
    /** The button the recorded boxes answer with: 0 "OK"/"Cancel", 1 "Yes", 2 "No". */
    int dialogAnswer = 0;

    ScopedTempHome home;
    hostsim::HostSession host;
    hostsim::ConnectServer server { host };
    std::unique_ptr<Kit> kit;
    Product* product = nullptr;
};
} // namespace ov::test
