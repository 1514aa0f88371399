#pragma once

#include "core/IProductActionSender.h"
#include "hostlink/WebSocketAction.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace lmv
{
class ILumivar;
}

namespace lmv::actions
{
/** "restoreMark": makes a mark the user clicked play again. The local mark plays at once; the
    reply brings the mark's points back, which replace the nodes drawn over it. */
class RestoreMark final : public WebSocketAction
{
public:
    explicit RestoreMark (ILumivar& product);

    juce::String getMethodName() override { return "restoreMark"; }

    void begin();
    bool isActive() const { return active != 0; }
    void setMark (juce::ValueTree point);
    bool hasMark() const { return mark.has_value(); }
    /** Sends only with a mark set. */
    void commit (IProductActionSender& sender);
    juce::var buildPayload();

private:
    int active = 0;
    std::optional<juce::ValueTree> mark;
    ILumivar& product;
};
} // namespace lmv::actions
