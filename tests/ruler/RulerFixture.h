#pragma once

#include "FakeLumivar.h"
#include "RecordingSender.h"
#include "TestSupport.h"

#include "products/lmv/editor/ruler/Ruler.h"
#include "products/lmv/model/Bar.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/transport/TransportMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ov::test
{
/** The lanes' default horizontal zoom, pixels per tick. */
constexpr float zoom = lmv::Lane::defaultZoomX;

/** The product as the ruler sees it: the fake product with a transport, its manager and a sender
    of the test's choice. */
struct RulerLumivar final : FakeLumivar
{
    RulerLumivar() : FakeLumivar (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ruler-prefs.xml")) {}

    lmv::Transport& getTransport() override { return transport; }
    lmv::TransportMgr* getTransportMgr() override { return &manager; }
    IProductActionSender& getActionSender() override { return *sender; }
    void requestPlayLinePosition() override { ++playLineRequests; }

    RecordingSender recorder;
    IProductActionSender* sender = &recorder;
    lmv::Transport transport;
    lmv::TransportMgr manager { recorder, [] { return KitShellKind::desktopApp; }, transport };
    int playLineRequests = 0;
};

/** The product and a ruler 800 px wide over its score, with the gestures tests make on it. */
struct RulerRig
{
    ~RulerRig()
    {
        ruler.reset();
        // Closed forms are deleted by the message loop.
        runUntil ([] { return juce::Desktop::getInstance().getNumComponents() == 0; }, 2000);
    }

    void makeRuler()
    {
        ruler = std::make_unique<lmv::ruler::Ruler> (product.transport, context, product);
        ruler->setSize (800, 40);
    }

    juce::ValueTree addHitPoint (int id, int barId, int pos, const juce::String& label)
    {
        juce::ValueTree hp (lmv::sid::HITPOINT);
        hp.setProperty (lmv::sid::id, id, nullptr).setProperty (lmv::sid::barId, barId, nullptr);
        hp.setProperty (lmv::sid::pos, pos, nullptr).setProperty (lmv::sid::label, label, nullptr);
        product.score.getHitPointList().add (hp);
        return hp;
    }

    /** A press or drag at p that began at downAt (p itself when not given). */
    juce::MouseEvent eventAt (juce::Point<float> p, juce::ModifierKeys mods = {}, std::optional<juce::Point<float>> downAt = {})
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 ruler.get(), ruler.get(), now, downAt.value_or (p), now, 1, false };
    }
    void press (juce::Point<float> p, juce::ModifierKeys mods = {}) { ruler->mouseDown (eventAt (p, mods)); }
    void click (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        press (p, mods);
        ruler->mouseUp (eventAt (p, mods));
    }
    /** Drags a label from its middle by dx and lets go. */
    void dragLabel (lmv::HitPointLabelElem& label, float dx)
    {
        const auto start = label.getBounds().getCentre();
        press (start);
        ruler->mouseDrag (eventAt (start.translated (dx, 0.0f), {}, start));
        ruler->mouseUp (eventAt (start.translated (dx, 0.0f), {}, start));
    }
    void scrollTo (float ticks) { camera.setProperty (lmv::sid::scrollX, ticks, nullptr); }

    lmv::HitPointLabelElem* labelWithText (const juce::String& text) const
    {
        for (const auto& label : ruler->getLabels())
            if (label->hitPoint && label->hitPoint->getLabel() == text)
                return label.get();
        return nullptr;
    }
    juce::StringArray labelTexts() const
    {
        juce::StringArray texts;
        for (const auto& label : ruler->getLabels())
            texts.add (label->hitPoint ? label->hitPoint->getLabel() : "<none>");
        return texts;
    }

    RulerLumivar product;
    juce::ValueTree camera { lmv::sid::CAMERA_STATE };
    lmv::LaneContext context { product.score, camera, juce::ValueTree (lmv::sid::SNAP_SETTINGS) };
    std::unique_ptr<lmv::ruler::Ruler> ruler;
};

/** Sixteen bars numbered 1 to 16, 4/4 except bar 3 in 6/8, under the ruler. */
struct RulerFixture : ::testing::Test, RulerRig
{
    static constexpr int bars = 16;

    RulerFixture()
    {
        auto& score = product.score;
        for (int id = 1; id <= bars; ++id)
        {
            lmv::Bar bar (score.getOrCreateBar (id));
            bar.setMeter (id == 3 ? 6 : 4, id == 3 ? 8 : 4);
            bar.setExtNumber (id);
            score.setBarLength (id, id == 3 ? 768 : 1024);
        }
        makeRuler();
    }
};
} // namespace ov::test
