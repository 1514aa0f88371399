#pragma once

#include "FakeLumivar.h"
#include "JucePrinting.h"

#include "core/Product.h"
#include "products/lmv/audio/media/MediaPeakCache.h"
#include "hostlink/WebSocketAction.h"

#include <juce_graphics/juce_graphics.h>

#include <ostream>

#include <vector>

namespace ov::test
{
/** A product that keeps every request it is asked to send and, when given a sender, passes it on. */
class RecordingProduct final : public Product
{
public:
    struct Sent
    {
        juce::String method;
        juce::String dataStr;
    };

    juce::String getProductCode() const override { return "LMV"; }
    juce::String getProductName() const override { return "Lumivar"; }
    juce::String getDisplayName() const override { return "Lumivar Studio"; }
    juce::String getHostPluginSource() const override { return {}; }

    void sendAction (WebSocketAction& action, bool limited) override
    {
        sent.push_back ({ action.getMethodName(), action.args["dataStr"].toString() });
        if (forward != nullptr)
            forward->sendAction (action, limited);
    }

    /** The data texts sent to one host method, in order. */
    juce::StringArray dataOf (const juce::String& method) const
    {
        juce::StringArray texts;
        for (const auto& s : sent)
            if (s.method == method)
                texts.add (s.dataStr);
        return texts;
    }

    std::vector<Sent> sent;
    IProductActionSender* forward = nullptr;

protected:
    void onOpenInterface (bool, juce::String) override {}
};

/** The reduced product of the automation tests, sending through a recording product, with a
    peak cache for audio lanes. */
class RecordingLumivar final : public FakeLumivar
{
public:
    using FakeLumivar::FakeLumivar;
    Product& getProduct() override { return product; }
    lmv::MediaPeakCache& getMediaPeakCache() override { return peaks; }

    RecordingProduct product;
    lmv::MediaPeakCache peaks;
};
} // namespace ov::test

namespace juce
{
/** Readable failures for the rectangles the tests compare (texts: JucePrinting.h). */
template <typename T>
void PrintTo (const Rectangle<T>& r, std::ostream* os) { *os << r.toString(); }
} // namespace juce
