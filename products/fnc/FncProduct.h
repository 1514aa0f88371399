#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/fnc/FncActionInsertDiagram.h"
#include "products/fnc/FncGadget.h"

namespace fnc
{
/** The cello chord-diagram tool: a fingering drawn on a grid, a library of stored chords, and
    the diagram written as SVG and placed in the score by the host plug-in. */
class FncProduct final : public IdentifiedProduct<FncProduct>
{
public:
    FncProduct();
    /** Writes the state and the library when the panel is still open. */
    ~FncProduct() override;

    static constexpr ProductIdentity identity { "FNC", "Fennic", "Fennic" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    static juce::String hostPluginText();

    /** A fresh panel on the same trees, replacing any shown one. */
    void createAndShowGadget();
    /** Writes "state.xml" and "library.xml" and deletes the panel. */
    void closeGadget();
    /** Sends the fingering in the state, its size and its SVG text to the host. */
    void insertDiagram();

    /** "Small", "Big", or "Default" for anything else. */
    static juce::String diagramSizeFor (const juce::var& stored);

    FncGadget* getGadget() const noexcept { return gadget.get(); }
    juce::ValueTree getState() const { return state; }
    juce::ValueTree getLibrary() const { return library; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    void saveFiles();

    std::unique_ptr<FncGadget> gadget;
    juce::ValueTree state { "FNC_STATE" };
    FncActionInsertDiagram insertAction;
    juce::ValueTree library { "STATE" };
};
} // namespace fnc
