#pragma once

#include "core/IProductActionSender.h"
#include "hostlink/WebSocketAction.h"
#include "products/lmv/model/TempoCurve.h"

#include <vector>

namespace lmv
{
class ILumivar;
}

namespace lmv::actions
{
/** One erase gesture of the tempo tool: the nodes between the leftmost and rightmost positions
    reached leave the local curve at once, and the release sends "eraseTempoCurve" with the
    boundaries of the erased stretch. Marks and probes are never erased. */
class EraseTempoCurve final : public WebSocketAction
{
public:
    EraseTempoCurve (juce::ValueTree curveTree, ILumivar& product);

    juce::String getMethodName() override { return "eraseTempoCurve"; }

    void begin();
    bool isActive() const { return active == 1; }
    bool hasErased() const { return ! erased.empty(); }
    void extendTo (const Poser& position);
    /** Sends only when the gesture erased something. */
    void commit (IProductActionSender& sender);
    juce::var buildPayload();
    void resetRange();

    Poser getRangeFrom() const { return rangeFrom; }
    Poser getRangeTo() const { return rangeTo; }

private:
    void sortErased();
    juce::var boundary (const std::optional<juce::ValueTree>& kept, const juce::ValueTree& erasedEnd, bool withReachShape);

    Poser rangeFrom = Poser::null(), rangeTo = Poser::null();
    int active = 0;
    TempoCurve curve;
    ILumivar& product;
    std::vector<juce::ValueTree> erased;
};
} // namespace lmv::actions
