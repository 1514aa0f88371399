#pragma once

#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"
#include "products/lmv/editor/ruler/HitPointLabelsContainer.h"
#include "products/lmv/editor/ruler/PlayFromBtnElem.h"
#include "products/lmv/editor/ruler/RulerHit.h"
#include "products/lmv/editor/ruler/RulerMsg.h"
#include "products/lmv/editor/ruler/RulerTool.h"

#include <functional>
#include <memory>

namespace lmv
{
class ILumivar;
class Transport;
} // namespace lmv

namespace lmv::ruler
{
/** The timeline strip above the lanes: bar numbers and beat ticks, the passage the editor shows
    with its staff names, the play-from button and the hit-point labels. It is repainted with its
    owner, which keeps it scrolled and zoomed with the lanes. */
class Ruler final : public Lane, public ToolCanvas, public RulerMsgSender, public HitPointLabelsContainer
{
public:
    static constexpr float upperStripHeight = 20.0f;

    /** The transport and the product must outlive the ruler. */
    Ruler (Transport& transport, LaneContext context, ILumivar& lumivar);
    ~Ruler() override;

    RulerHit hitTestAt (float x, float y);
    void paintUnderElems (juce::Graphics& g) override;

    Transport& getTransport() { return transport; }
    PlayFromBtnElem& getPlayFromButton() { return playFromBtn; }
    RulerTool& getTool() { return *tool; }
    /** Sets the cursor of the editor's tool-cursor kind. */
    void setToolCursor (int kind);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;

private:
    void paintActiveRegion (juce::Graphics& g);
    void paintBarNumbers (juce::Graphics& g);
    /** Calls paintBar with each bar and its start x whose span meets [left, width + 2]. */
    void forEachBarMeeting (float left, const std::function<void (const juce::ValueTree&, float)>& paintBar) const;

    Transport& transport;
    ILumivar& lumivar;
    PlayFromBtnElem playFromBtn;
    std::unique_ptr<RulerTool> tool;
};
} // namespace lmv::ruler
