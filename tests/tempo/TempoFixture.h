#pragma once

#include "FakeLumivar.h"

#include "products/lmv/curves/tempo/TempoLane.h"
#include "products/lmv/curves/tempo/TempoTool.h"
#include "products/lmv/model/Bar.h"
#include "products/lmv/model/TempoPointCodes.h"
#include "products/lmv/transport/Transport.h"
#include "tests/support/RecordingSender.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ov::test
{
/** The main product as the tempo editor sees it: a score, a transport, the state with its
    TEMPO_STATE and a sender of its choice; it counts play-line requests. */
struct TempoProduct : FakeLumivar
{
    explicit TempoProduct (IProductActionSender& senderToUse)
        : FakeLumivar (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("unused-lmv-preferences.xml")),
          sender (senderToUse)
    {
    }

    lmv::Transport& getTransport() override { return transport; }
    IProductActionSender& getActionSender() override { return sender; }
    void requestPlayLinePosition() override
    {
        playLineRequests.push_back (juce::Time::getMillisecondCounter());
        if (onPlayLineRequest)
            onPlayLineRequest();
    }

    void requestTempoCurveAfterTrayOpened() override { ++tempoCurveRequests; }

    lmv::LmvTempoState tempoState() { return getState().getTempoState(); }
    lmv::TempoCurve curve() { return score.getTempoCurve(); }

    lmv::Transport transport;
    IProductActionSender& sender;
    std::vector<juce::uint32> playLineRequests;
    std::function<void()> onPlayLineRequest;
    int tempoCurveRequests = 0;
};

/** A mouse event at a position in the component's own coordinates. */
inline juce::MouseEvent mouseOn (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p, now, 1, false };
}

/** True when some pixel of the area is close to the colour (text is anti-aliased). */
inline bool hasInk (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (std::abs (c.getRed() - colour.getRed()) <= 12 && std::abs (c.getGreen() - colour.getGreen()) <= 12
                && std::abs (c.getBlue() - colour.getBlue()) <= 12)
                return true;
        }
    return false;
}

/** Adds 4/4 bars of 1024 ticks with ids 1..count. */
inline void addBars (lmv::Score& score, int count)
{
    for (int id = 1; id <= count; ++id)
    {
        lmv::Bar (score.getOrCreateBar (id)).setMeter (4, 4);
        score.setBarLength (id, 1024);
    }
}

/** A free tempo point; shape, muted and span only when given. */
inline juce::ValueTree tempoPoint (const char* type, int bar, int pos, double val, const char* shape = "J",
                                   const char* muted = nullptr, const char* spanTo = nullptr)
{
    juce::ValueTree p (lmv::sid::CURVEPOINT);
    p.setProperty (lmv::sid::type, type, nullptr);
    p.setProperty (lmv::sid::barId, bar, nullptr);
    p.setProperty (lmv::sid::pos, pos, nullptr);
    p.setProperty (lmv::sid::val, val, nullptr);
    p.setProperty (lmv::sid::reachShape, shape, nullptr);
    if (muted != nullptr)
        p.setProperty (lmv::sid::muted, muted, nullptr);
    if (spanTo != nullptr)
        p.setProperty (lmv::sid::spanToPoser, spanTo, nullptr);
    return p;
}

/** The points of CORE as "type@bar,pos=val shape" texts, muted ones marked "~". */
inline std::vector<juce::String> describe (lmv::TempoCurve curve)
{
    std::vector<juce::String> texts;
    for (const auto& p : curve.getCore())
        texts.push_back (p[lmv::sid::type].toString() + (p[lmv::sid::muted].toString() == "M" ? "~" : "") + "@"
                         + lmv::Poser::fromTree (p).toString() + "=" + lmv::tempoLabelText ((float) (double) p[lmv::sid::val]) + " "
                         + p[lmv::sid::reachShape].toString());
    return texts;
}

/** A score of 4/4 bars (8 unless told), its product, and a 400 px high tempo lane 1600 px wide at
    the default zoom (40 px per quarter, so a bar is 160 px) showing 0 to 200 BPM (2 px per BPM),
    with its tool. */
struct TempoScene
{
    explicit TempoScene (IProductActionSender& senderToUse, int bars = 8) : product (senderToUse)
    {
        addBars (product.score, bars);
        lane = std::make_unique<lmv::TempoLane> (product.curve().getTree(), product.tempoState().getTree(), laneContext);
        lane->setSize (1600, 400);
        tool = std::make_unique<lmv::TempoTool> (*lane, product);
        lane->setTool (tool.get());
        tool->attachToCanvas (*lane);
    }

    /** The x of a bar position and the y of a tempo in the lane. */
    juce::Point<float> at (int bar, int pos, float bpm) const
    {
        return { lane->barPosToX (bar, pos), lane->yOf (bpm) };
    }

    juce::MouseEvent event (juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        return mouseOn (*lane, p, mods);
    }

    /** A press, drags through the points and a release, all with the same buttons. */
    void gesture (std::initializer_list<juce::Point<float>> points, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        auto it = points.begin();
        lane->mouseDown (event (*it, mods));
        for (++it; it != points.end(); ++it)
            lane->mouseDrag (event (*it, mods));
        lane->mouseUp (event (*(points.end() - 1), mods));
    }

    void setTempoState (const juce::Identifier& key, const juce::var& value)
    {
        product.tempoState().getTree().setProperty (key, value, nullptr);
    }

    TempoProduct product;
    lmv::LaneContext laneContext { product.score, juce::ValueTree ("CAMERA_STATE"), juce::ValueTree ("SNAP_SETTINGS") };
    std::unique_ptr<lmv::TempoLane> lane;
    std::unique_ptr<lmv::TempoTool> tool;
};
} // namespace ov::test
