// Every status line of the products, given text that would break it: a line break, a bell, DEL,
// C1's next line, the line separator, and more than a status can show. What the user reads is one
// line. A status added to the table below is checked against every text at once.
#include "OneLine.h"

#include "core/ShownText.h"
#include "products/kyr/KyrGadget.h"
#include "products/kyr/PloguePluginCatalogMgr.h"
#include "products/nvk/window/DialogParts.h"
#include "products/otr/OtrGadget.h"
#include "products/otr/OtrScoreState.h"
#include "products/otr/OtrState.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct StatusLine
{
    const char* what;
    /** Shows the text as the product's status and returns what the user reads there. */
    std::function<juce::String (const juce::String&)> show;
};

std::vector<StatusLine> statusLines()
{
    return {
        { "Ostrel's panel", [] (const juce::String& text)
          {
              otr::OtrGadget panel { juce::ValueTree (otr::OtrState::type), juce::ValueTree (otr::OtrScoreState::type) };
              panel.setStatusText (text);
              return panel.getStatusText();
          } },
        { "Kyrrin's panel", [] (const juce::String& text)
          {
              kyr::PloguePluginCatalogMgr catalog { juce::File() };
              kyr::KyrGadget panel { kyr::State (juce::ValueTree ("KYR_STATE")), catalog };
              panel.showStatus (text);
              return panel.getStatus();
          } },
        { "the assistant's sign-in and feedback dialogs", [] (const juce::String& text)
          {
              juce::Label status;
              nvk::dialog::setStatus (status, text, true);
              return status.getText();
          } },
    };
}

std::vector<juce::String> lineBreakingTexts()
{
    std::vector<juce::String> texts;
    for (const juce::juce_wchar c : { (juce::juce_wchar) '\n', (juce::juce_wchar) '\r', (juce::juce_wchar) 7, (juce::juce_wchar) 0x7f,
                                      (juce::juce_wchar) 0x85, (juce::juce_wchar) 0x2028, (juce::juce_wchar) 0x2029 })
        texts.push_back ("\"Vla" + juce::String::charToString (c) + "\" was not exported.");
    texts.push_back ("\"" + juce::String::repeatedString ("x", 300) + "\"\n" + juce::String::repeatedString ("y", 2000));
    return texts;
}

TEST (StatusLines, EveryProductsStatusShowsOutsideTextOnOneLine)
{
    for (const auto& line : statusLines())
    {
        for (const auto& text : lineBreakingTexts())
        {
            const auto shown = line.show (text);
            EXPECT_EQ (ov::test::firstLineBreak (shown), juce::String()) << line.what << " shows " << juce::JSON::toString (shown);
            EXPECT_TRUE (text.length() <= utils::shownLineLength || shown.endsWith ("...")) << line.what << " shows a long text whole";
            EXPECT_LT (shown.length(), 2 * utils::shownLineLength) << line.what;
        }
        const juce::String plain ("\"Vla\" was not exported: the export folder /home/a b/c is gone.");
        EXPECT_EQ (line.show (plain), plain) << line.what << " changes a line that needs no change";
    }
}
} // namespace
