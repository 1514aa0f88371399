/*
 * Gives the state code one shared set of identifiers for ValueTree types and properties, plus a
 * helper that fills in defaults. The upper-case texts name tree types and the camel-case ones name
 * properties, grouped by the trees that carry them. The quoted text, not the C++ name, is what a
 * tree holds and what its XML shows, so changing a text makes data saved under the old one
 * unreachable, while renaming a variable does not.
 */
#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Type names and property names of the main product's state and preference trees. */
namespace lmv::stateids
{
// Trees
inline const juce::Identifier lmvState { "LMV_STATE" };
inline const juce::Identifier tempoState { "TEMPO_STATE" };
inline const juce::Identifier snapping { "SNAPPING" };
inline const juce::Identifier arrangementState { "ARRANGEMENT_STATE" };
inline const juce::Identifier snapSettings { "SNAP_SETTINGS" };
inline const juce::Identifier cameraState { "CAMERA_STATE" };
inline const juce::Identifier lmvPreferences { "LMV_PREFERENCES" };

// LMV_STATE
inline const juce::Identifier welcomeWizardFinished { "welcomeWizardFinished" };

// TEMPO_STATE and SNAPPING
inline const juce::Identifier show { "show" };
inline const juce::Identifier bpmViewRange { "bpmViewRange" };
inline const juce::Identifier nodeReachShape { "nodeReachShape" };
inline const juce::Identifier chompMode { "chompMode" };
inline const juce::Identifier togglePosition { "togglePosition" };
inline const juce::Identifier enabled { "enabled" };
inline const juce::Identifier ticks { "ticks" };

// KEY_EDITOR_STATE, SNAP_SETTINGS and CAMERA_STATE
inline const juce::Identifier openNearMouse { "openNearMouse" };
inline const juce::Identifier activeTool { "activeTool" };
inline const juce::Identifier quantizeValue { "quantizeValue" };
inline const juce::Identifier windowState { "windowState" };
inline const juce::Identifier globalVerticalZoom { "globalVerticalZoom" };
inline const juce::Identifier zoomX { "zoomX" };
inline const juce::Identifier scrollX { "scrollX" };

// TAB
inline const juce::Identifier config { "config" };
inline const juce::Identifier controlId { "controlId" };
inline const juce::Identifier tabLabel { "tabLabel" };
inline const juce::Identifier colorPreset { "colorPreset" };

/** Writes a default only where the property is absent, without undo. */
inline void setIfMissing (juce::ValueTree tree, const juce::Identifier& id, const juce::var& value)
{
    // The tree is passed by value, but a ValueTree is a handle to shared data, so the write
    // reaches the caller's tree. The test is for presence, not content: a property that holds 0,
    // false or an empty string counts as set and is kept.
    if (! tree.hasProperty (id))
        tree.setProperty (id, value, nullptr);
}
} // namespace lmv::stateids
