#pragma once

#include "products/lmv/curves/automation/AuTab.h"
#include "products/lmv/curves/automation/AuToolbarMsg.h"
#include "ui/TypedMessageSender.h"

#include <memory>
#include <vector>

namespace lmv
{
class ILumivar;
}

namespace lmv::au
{
using AuToolbarMsgSender = gfx::MessageSender<AuToolbarMsg>;

/** The row of automation tabs the tab bar shows; a press on one reports its tab number. */
class AuToolbar final : public juce::Component, public AuToolbarMsgSender
{
public:
    static constexpr int tabWidth = 40;
    static constexpr int gap = 5;

    AuToolbar();

    /** One tab per shown entry of the product's tab list, in list order. */
    void rebuildTabs (ILumivar& lumivar);
    void addTab (int index, const juce::String& label, juce::Colour colour);
    const std::vector<std::unique_ptr<AuTab>>& getTabs() const { return tabs; }

    void resized() override;

private:
    std::vector<std::unique_ptr<AuTab>> tabs;
};
} // namespace lmv::au
