#pragma once

#include "products/hvr/AccidentalToolbar.h"
#include "products/hvr/SignatureView.h"

namespace hvr
{
/** Where the user draws the concert signature: the staff view above, the chips to drag onto it
    below. */
class SignatureBuilder final : public juce::Component, public juce::DragAndDropContainer
{
public:
    explicit SignatureBuilder (juce::ValueTree layout);

    SignatureView& getView() noexcept { return view; }
    AccidentalToolbar& getToolbar() noexcept { return toolbar; }

    void resized() override;

private:
    SignatureView view;
    AccidentalToolbar toolbar { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SignatureBuilder)
};
} // namespace hvr
