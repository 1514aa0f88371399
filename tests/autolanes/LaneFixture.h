#pragma once

#include "FakeLumivar.h"
#include "ScoreFixture.h"

#include "core/IProductActionSender.h"
#include "core/Product.h"
#include "hostlink/WebSocketAction.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ov::test
{
/** Automation tab ids of the volume, pan and pitch-bend lanes. */
constexpr int volTab = 3, panTab = 4, bendTab = 6;

/** A product that keeps every request it is asked to send, and hands it on when told where. */
class RecordingProduct final : public Product
{
public:
    struct Sent
    {
        juce::String method;
        juce::String dataStr;
    };

    void sendAction (WebSocketAction& action, bool limited) override
    {
        sent.push_back ({ action.getMethodName(), action.args["dataStr"].toString() });
        if (forward != nullptr)
            forward->sendAction (action, limited);
    }

    std::vector<Sent> of (const juce::String& method) const
    {
        std::vector<Sent> found;
        for (const auto& s : sent)
            if (s.method == method)
                found.push_back (s);
        return found;
    }

    juce::String getProductCode() const override { return "LMV"; }
    juce::String getProductName() const override { return "Lumivar"; }
    juce::String getDisplayName() const override { return "Lumivar"; }
    juce::String getHostPluginSource() const override { return {}; }
    void onOpenInterface (bool, juce::String) override {}

    std::vector<Sent> sent;
    IProductActionSender* forward = nullptr;
};

/** The main product reduced to a score of 4/4 bars, the built-in automation tabs and a product
    that records what the editor sends. */
struct LaneFixture : ScoreFixture
{
    struct Lumivar final : FakeLumivar
    {
        Lumivar() : FakeLumivar (juce::File())
        {
            // The tools' drawn cursors are released at shutdown through the window system, which
            // must be up by then, as it always is in the program.
            juce::Desktop::getInstance().getDisplays();
        }
        Product& getProduct() override { return product; }
        RecordingProduct product;
    };

    explicit LaneFixture (int bars = 4) : ScoreFixture (bars)
    {
        lumivar.score = score;
        lumivar.tabs.reload();
    }

    lmv::Staff staffWithId (int id) { return lmv::Staff (score.getOrCreateStaff (id)); }
    const std::vector<RecordingProduct::Sent>& sent() const { return lumivar.product.sent; }

    Lumivar lumivar;
};

/** A mouse event at a point of the component with the given buttons and keys. */
inline juce::MouseEvent mouseAt (juce::Component& c, float x, float y, int modifiers = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, juce::ModifierKeys (modifiers),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { x, y }, now, 1, false);
}
} // namespace ov::test
