/*
 * Assembles the flute panel and routes its buttons. Requests that need the host's music leave
 * through the public callbacks, while the drawer buttons are handled here by toggleDrawerHolding.
 * The child widgets share one state tree and so need no wiring between each other for its values.
 * layoutContent places the children, and paintOverlay adds the strip and the caption that are not
 * components.
 */
#include "products/tml/TmlGadget.h"

#include "products/tml/FactoryPreset.h"
#include "products/tml/TmlColours.h"
#include "ui/Fonts.h"

#include <OvResources.h>

namespace tml
{
namespace
{
constexpr int drawerSide = 1;
} // namespace

// The base class is initialised before the members, so it copies stateTree before the member state
// takes it by move.
TmlGadget::TmlGadget (IProduct& product, juce::ValueTree stateTree, juce::ValueTree preferencesTree)
    : Gadget2 (GadgetState (stateTree)), state (std::move (stateTree)), presetManager (product, std::move (preferencesTree)),
      background (juce::ImageCache::getFromMemory (OvResources::tml_body_png, OvResources::tml_body_pngSize)),
      stripTile (juce::ImageCache::getFromMemory (OvResources::tml_strip_png, OvResources::tml_strip_pngSize))
{
    setBodyWidth (340);
    setBodyHeight (280);
    setHeadVisible (true);
    setColours (colours::panel, colours::shade);
    setFrameColour (colours::frame);
    body.setImage (&background);

    autoButton.text = "Auto";
    // The lambda reads onAuto at the press, not now, so the owner may set the callbacks after
    // construction.
    autoButton.onClick = [this] { run (onAuto); };
    transposeButton.text = "Transpose";
    transposeButton.cornerSize = 8.0f;
    transposeButton.onClick = [this] { toggleTransposeDrawer(); };
    presetsButton.text = "Presets";
    presetsButton.onClick = [this] { togglePresetsDrawer(); };
    plusButton.text = "+";
    plusButton.cornerSize = 7.5f;
    plusButton.colour = colours::panel;
    plusButton.onClick = [this] { toggleExtrasDrawer(); };

    diagramArea.onInsert = [this] { run (onInsertDiagram); };
    transposeWidget.onTranspose = [this] { run (onTranspose); };
    extras.onSelectOnlyCharts = [this] { run (onSelectDiagrams); };
    // The preset manager gets a function rather than the text, so factoryPresetText is not called
    // here.
    presetManager.factoryTextProvider = [] { return factoryPresetText(); };

    // The three drawer widgets are left out on purpose: they reach the screen through setDrawer
    // when they are opened.
    for (auto* c : std::initializer_list<juce::Component*> { &diagramArea, &autoButton, &fluteType, &transposeButton, &presetsButton, &plusButton })
        addAndMakeVisible (c);
    layoutContent();
}

void TmlGadget::run (const std::function<void()>& callback)
{
    if (callback)
        callback();
}

void TmlGadget::togglePresetsDrawer() { toggleDrawerHolding (presetManager, presetsDrawerWidth); }
void TmlGadget::toggleExtrasDrawer() { toggleDrawerHolding (extras, extrasDrawerWidth); }
void TmlGadget::toggleTransposeDrawer() { toggleDrawerHolding (transposeWidget, transposeDrawerWidth); }

// Three cases: with no drawer open, the asked one opens; if it is the open one, it closes; if
// another is open, that one closes first and the asked one follows. With the presets open, a press
// on "+" conceals them and then opens the extras at width 140.
void TmlGadget::toggleDrawerHolding (juce::Component& drawer, int width)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! isDrawerOpen())
    {
        // The content and width are set before the toggle, so the drawer opens with the right
        // widget in it.
        setDrawer (&drawer, drawerSide, width);
        toggleDrawer();
        return;
    }
    if (getDrawerContent() == &drawer)
    {
        concealDrawer ({});
        return;
    }
    // The follow-up runs inside the closing drawer's own callback: it is replaced only afterwards.
    concealDrawer ([safe = SafePointer<TmlGadget> (this), &drawer, width]
    {
        // By the time the message runs the panel may be gone, hence the SafePointer. The drawer is
        // a member of the panel, so the same check covers the plain reference to it.
        juce::MessageManager::callAsync ([safe, &drawer, width]
        {
            if (safe == nullptr)
                return;
            safe->setDrawer (&drawer, drawerSide, width);
            safe->toggleDrawer();
        });
    });
}

// The order matters: the Transpose button is placed from the flute type's bounds, and the Presets
// button from those of Auto, so each anchor must be set first.
void TmlGadget::layoutContent()
{
    const auto content = getContentArea().toNearestInt();
    const auto inner = getBodyInnerArea().toNearestInt();
    fluteType.setBounds (content.getX() + 90, content.getY() + 10, 100, 25);
    // Starts 198 to the right of the content's edge: 90 + 100 for the flute type and a gap of 8.
    transposeButton.setBounds (fluteType.getRight() + 8, fluteType.getY(), 80, fluteType.getHeight());
    diagramArea.setBounds (inner.getX() + 10, inner.getY() + 40, 180, 215);
    autoButton.setBounds (inner.getRight() - 100, inner.getY() + 120, 80, 95);
    // Auto ends 215 below the inner top (120 + 95), so this button runs from 225 to 245.
    presetsButton.setBounds (autoButton.getX(), autoButton.getBottom() + 10, autoButton.getWidth(), 20);
    // 22 minus the size of 15 leaves 7 on the right, equal to the gap above.
    plusButton.setBounds (inner.getRight() - 22, inner.getY() + 7, plusSize, plusSize);
}

void TmlGadget::paintOverlay (juce::Graphics& g)
{
    const auto headArea = getHeadBounds();
    const juce::Rectangle<int> band (headArea.getX() + 5, headArea.getBottom() - 20, headArea.getWidth() - 10, 15);
    // The tiling starts at the band's own corner, so the pattern moves with the head instead of
    // sliding under it.
    g.setTiledImageFill (stripTile, band.getX(), band.getY(), 1.0f);
    g.fillRect (band);
    const auto content = getContentArea().toNearestInt();
    g.setColour (colours::light);
    gfx::setFont (g, 26);
    // The caption ends at x 100 while the flute type starts at 90; drawText shortens a text that
    // does not fit its 80 pixels.
    g.drawText ("FLUTE TYPE", juce::Rectangle<int> (content.getX() + 20, content.getY() + 10, 80, 20), juce::Justification::centredLeft, true);
}
} // namespace tml
