#include "products/ivt/StatusInfoWidget.h"

#include "products/ivt/IvtColours.h"
#include "ui/Fonts.h"

namespace ivt
{
StatusInfoWidget::StatusInfoWidget (ScoreState scoreState) : score (std::move (scoreState)), listenedTree (score.getTree())
{
    setInterceptsMouseClicks (false, false);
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
            if (const auto item = score.itemOf (score.getCurrentPartIndex()); item.isValid())
                detail = "(" + juce::String (score.progressCount()) + "/" + juce::String (score.tickedCount()) + ") " + item.getName();
            break;
        case ExportStatus::Finished:
            title = "EXPORT FINISHED";
            break;
        case ExportStatus::Pending:
            break;
    }
    repaint();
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
    gfx::setFont (g, 25);
    g.drawText (detail, area, juce::Justification::centredLeft, false);
}

void StatusInfoWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == listenedTree && (property == ids::procedureExportStatus || property == ids::currentPartIndex))
        refresh();
}
} // namespace ivt
