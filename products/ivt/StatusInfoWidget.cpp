/*
 * Shows how an export stands as a title with a detail under it. A change of a watched property
 * leads to refresh(), which builds both texts from the score tree and asks for a repaint; paint()
 * then draws the stored texts and reads the status only to choose the layout.
 */
#include "products/ivt/StatusInfoWidget.h"

#include "core/ShownText.h"
#include "products/ivt/IvtColours.h"
#include "ui/Fonts.h"

namespace ivt
{
StatusInfoWidget::StatusInfoWidget (ScoreState scoreState) : score (std::move (scoreState)), listenedTree (score.getTree())
{
    setInterceptsMouseClicks (false, false);
    // JUCE keeps listeners with the ValueTree object they were added to, not with the shared node.
    // The member handle is therefore needed: a listener on the temporary from getTree() would be
    // lost at once.
    listenedTree.addListener (this);
    refresh();
}

StatusInfoWidget::~StatusInfoWidget()
{
    listenedTree.removeListener (this);
}

void StatusInfoWidget::refresh()
{
    JUCE_ASSERT_MESSAGE_THREAD
    title.clear();
    detail.clear();
    switch (score.getStatus())
    {
        case ExportStatus::InProgress:
            title = "EXPORTING";
            // Gives, for example, "(2/5) Flute". When no part has the current index, the title
            // stands alone.
            if (const auto item = score.itemOf (score.getCurrentPartIndex()); item.isValid())
                detail = "(" + juce::String (score.progressCount()) + "/" + juce::String (score.tickedCount()) + ") " + item.getName();
            break;
        case ExportStatus::Finished:
            describeFinishedRun();
            break;
        case ExportStatus::Pending:
            break;
    }
    // The line names the score's parts and gives the host's words: it stays one line whatever they hold.
    detail = utils::shownLine (detail);
    repaint();
}

void StatusInfoWidget::describeFinishedRun()
{
    // Every part the run took up is named with what became of it.
    const auto made = score.madeNames(), failed = score.failedNames();
    // The empty list of made parts is tested first, so a run in which every part failed reads
    // "NOTHING EXPORTED", not "EXPORT INCOMPLETE".
    title = made.isEmpty() ? "NOTHING EXPORTED" : ! failed.isEmpty() ? "EXPORT INCOMPLETE" : "EXPORT FINISHED";
    if (made.isEmpty() && failed.isEmpty())
        detail = score.getMessage();
    else if (failed.isEmpty())
        detail = juce::String (made.size()) + (score.getMode() == ExportMode::MakePdfs ? " PDF" : " part") + (made.size() == 1 ? "" : "s")
                 + " made: " + made.joinIntoString (", ") + ".";
    else
        detail = (made.isEmpty() ? juce::String() : "Made: " + made.joinIntoString (", ") + ". ") + "Failed: " + failed.joinIntoString (", ")
                 + ". " + score.getMessage();
}

void StatusInfoWidget::paint (juce::Graphics& g)
{
    if (title.isEmpty())
        return;
    g.setColour (juce::Colour (colours::frame));
    const auto titleFont = gfx::getFont (26);
    auto area = getLocalBounds();
    const auto band = area.removeFromTop (std::min (getHeight(), juce::roundToInt (titleFont.getHeight())));
    g.setFont (titleFont);
    g.drawText (title, band, juce::Justification::centredLeft, false);
    if (detail.isEmpty())
        return;
    if (score.getStatus() == ExportStatus::InProgress)
    {
        gfx::setFont (g, 25);
        g.drawText (detail, area, juce::Justification::centredLeft, false);
        return;
    }
    // The outcome of a run may need several smaller lines to say why and what to do.
    gfx::setFont (g, 26);
    // The scale of 1.0f forbids squeezing the letters, so a long text wraps, to four lines at
    // most.
    g.drawFittedText (detail, area, juce::Justification::topLeft, 4, 1.0f);
}

void StatusInfoWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes of child nodes arrive here too and are dropped. A part's own status or failure
    // therefore shows only at the next change of one of these three properties, so it has to be
    // written before them.
    if (tree == listenedTree
        && (property == ids::procedureExportStatus || property == ids::currentPartIndex || property == ids::procedureMessage))
        refresh();
}
} // namespace ivt
