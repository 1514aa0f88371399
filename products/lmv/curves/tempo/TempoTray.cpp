/*
 * Places the header and the lane side by side and lays a loading cover over both when asked. The
 * cover is created at its first showing and afterwards only shown or hidden.
 */
#include "products/lmv/curves/tempo/TempoTray.h"

namespace lmv
{
// Members are initialised in declared order: the lane copies curveTree before curve moves it away,
// and the tool finds its lane already built.
TempoTray::TempoTray (juce::ValueTree curveTree, LaneContext laneContext, ILumivar& product, LmvTempoState state)
    : tempoState (std::move (state)), header (tempoState), lane (curveTree, tempoState.getTree(), std::move (laneContext)),
      tool (lane, product), curve (std::move (curveTree))
{
    addAndMakeVisible (header);
    addAndMakeVisible (lane);
    lane.setTool (&tool);
    tool.attachToCanvas (lane);
    tool.setMode (TempoTool::draw);
}

void TempoTray::setLoading (bool loading)
{
    if (! loading)
    {
        if (overlay != nullptr)
            overlay->setVisible (false);
        return;
    }
    if (overlay == nullptr)
    {
        overlay = std::make_unique<TempoCurveLoadingOverlay>();
        addChildComponent (*overlay);
    }
    // The bounds are set at each showing because resized() skips a hidden cover.
    overlay->setBounds (getLocalBounds());
    overlay->setVisible (true);
    overlay->toFront (false);
}

void TempoTray::resized()
{
    header.setBounds (0, 0, headerWidth, getHeight());
    lane.setBounds (headerWidth, 0, getWidth() - headerWidth, getHeight());
    if (isLoading())
    {
        overlay->setBounds (getLocalBounds());
        overlay->toFront (false);
    }
}
} // namespace lmv
