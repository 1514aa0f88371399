#include "products/lmv/editor/shell/KeyEditorWin.h"

#include "products/lmv/model/ILumivar.h"
#include "products/lmv/model/Score.h"

namespace lmv
{
KeyEditorWin::KeyEditorWin (ILumivar& product, KeyEditorContext contextToUse)
    : juce::DocumentWindow ("Lumivar Studio", juce::Colour (0xff1e1f24), juce::DocumentWindow::allButtons),
      lumivar (product), context (std::move (contextToUse))
{
    setUsingNativeTitleBar (true);
    setResizable (true, false);
    summary.setJustificationType (juce::Justification::centred);
    summary.setColour (juce::Label::textColourId, juce::Colours::white);
    summary.setSize (600, 400);
    setContentNonOwned (&summary, true);
    refresh();
}

void KeyEditorWin::closeButtonPressed()
{
    legacy::AppMsg message { closeRequestKind };
    send (message);
}

void KeyEditorWin::refresh()
{
    auto* score = lumivar.getScore();
    const auto bars = score->findBarList().has_value() ? score->findBarList()->getNumChildren() : 0;
    summary.setText (score->getStaffNamesSummary() + "\n" + juce::String (bars) + " bars", juce::dontSendNotification);
}
} // namespace lmv
