/*
 * Declares the panel that owns the flute tool's widgets and drawers. The widgets write the shared
 * state tree themselves; what they cannot do alone is asked of the owner through four callbacks.
 * The drawer contents are members too, so they keep their settings while closed.
 */
#pragma once

#include "products/tml/PresetManagerWidget.h"
#include "products/tml/TmlDiagBuilderContainer.h"
#include "products/tml/TmlExtrasWidget.h"
#include "products/tml/TmlFluteTypeWidget.h"
#include "products/tml/TransposeWidget.h"
#include "ui/Gadget2.h"

namespace tml
{
/** The flute panel: the flute type and "Transpose" in the head; the hole editor with "Insert",
    "Auto", "Presets" and "+" in the body; three drawers on the right (presets, extras,
    transpose), one open at a time. */
class TmlGadget final : public Gadget2
{
public:
    TmlGadget (IProduct& product, juce::ValueTree stateTree, juce::ValueTree preferencesTree);

    // Any of these may stay empty; the press is then ignored.
    std::function<void()> onInsertDiagram, onAuto, onSelectDiagrams, onTranspose;

    void togglePresetsDrawer();
    void toggleExtrasDrawer();
    void toggleTransposeDrawer();

    GadgetButton& getAutoButton() noexcept { return autoButton; }
    GadgetButton& getTransposeButton() noexcept { return transposeButton; }
    GadgetButton& getPresetsButton() noexcept { return presetsButton; }
    GadgetButton& getPlusButton() noexcept { return plusButton; }
    TmlFluteTypeWidget& getFluteTypeWidget() noexcept { return fluteType; }
    TmlDiagBuilderContainer& getDiagramArea() noexcept { return diagramArea; }
    PresetManagerWidget& getPresetManager() noexcept { return presetManager; }
    TmlExtrasWidget& getExtras() noexcept { return extras; }
    TransposeWidget& getTransposeWidget() noexcept { return transposeWidget; }

    void layoutContent() override;
    void paintOverlay (juce::Graphics& g) override;

    static constexpr int plusSize = 15;
    static constexpr int presetsDrawerWidth = 240, extrasDrawerWidth = 140, transposeDrawerWidth = 220;

private:
    // The drawer must be a member of this panel, because a delayed opening may still refer to it
    // after the call returns.
    void toggleDrawerHolding (juce::Component& drawer, int width);
    static void run (const std::function<void()>& callback);

    // Must stay declared before fluteType, diagramArea and transposeWidget: members are
    // initialised in this order, and their initialisers read state.
    juce::ValueTree state;
    GadgetButton autoButton;
    TmlFluteTypeWidget fluteType { state };
    GadgetButton transposeButton;
    TmlDiagBuilderContainer diagramArea { state };
    PresetManagerWidget presetManager;
    TmlExtrasWidget extras;
    TransposeWidget transposeWidget { state };
    GadgetButton presetsButton, plusButton;
    // Kept as members because the body is given the address of background and each paintOverlay
    // uses stripTile.
    juce::Image background, stripTile;
};
} // namespace tml
