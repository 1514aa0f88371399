#include "products/fnc/FncProduct.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "products/fnc/FncIds.h"
#include "products/fnc/SvgDiagramWriter.h"

#include <OvResources.h>

namespace fnc
{
static const StaticProductRegistration<FncProduct> registration;

FncProduct::FncProduct()
{
    loadTempState (state, "state.xml");
    // The key modulator's, the harp's and the walking bass's trees have the same root type.
    loadPreferences (library, "library.xml", { { ids::filterLetter }, { ids::itemList } });
}

FncProduct::~FncProduct()
{
    // Edits made while the panel is open would otherwise be lost when the kit stops.
    if (gadget != nullptr)
        saveFiles();
    gadget.reset();
}

juce::String FncProduct::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Fennic_plg_gz, OvResources::OV_Fennic_plg_gzSize });
}

void FncProduct::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void FncProduct::createAndShowGadget()
{
    gadget.reset();
    gadget = std::make_unique<FncGadget> (state, library);
    gadget->onInsert = [this] { insertDiagram(); };
    gadget->onClose = [this] { closeGadget(); };
    showGadget (gadget.get(), state);
}

void FncProduct::saveFiles()
{
    saveTempState (state, "state.xml");
    savePreferences (library, "library.xml");
}

void FncProduct::closeGadget()
{
    saveFiles();
    // The close button calls this last, so the panel may go at once.
    gadget.reset();
}

juce::String FncProduct::diagramSizeFor (const juce::var& stored)
{
    const auto text = stored.toString();
    return text == "Small" || text == "Big" ? text : "Default";
}

void FncProduct::insertDiagram()
{
    const auto fingering = FncFingering::fromJson (state[ids::fingering].toString());
    if (fingering.isBlank())
        return tellUser ("The diagram is empty: give it a chord name or place fingers on the strings first. "
                         "No diagram was added.", gadget.get());
    const auto size = diagramSizeFor (state[ids::diagramSize]);
    auto* payload = new juce::DynamicObject();
    payload->setProperty ("fingering", fingering.toJson());
    payload->setProperty ("diagramSize", size);
    const int sizeIndex = size == "Small" ? 0 : size == "Big" ? 2 : 1;
    payload->setProperty ("svgContent", SvgDiagramWriter().writeDiagram (fingering, sizeIndex));
    insertAction.setArgs (juce::var (payload));
    sendAction (insertAction, false);
}
} // namespace fnc
