#include "products/plm/Pelmar.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "products/plm/LayoutScript.h"
#include "products/plm/PlmActions.h"

#include <OvResources.h>

namespace plm
{
static const StaticProductRegistration<Pelmar> registration;

Pelmar::Pelmar() = default;

Pelmar::~Pelmar()
{
    // The panel refers to this product; it goes first.
    gadget.reset();
}

juce::String Pelmar::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Pelmar_plg_gz, OvResources::OV_Pelmar_plg_gzSize });
}

void Pelmar::onOpenInterface (bool, juce::String)
{
    init();
}

void Pelmar::init()
{
    PlmActions::Init action;
    action.setCallback ([this] (juce::var reply) { onInitReply (reply); });
    sendAction (action, false);
}

void Pelmar::onInitReply (const juce::var& reply)
{
    onPageListReply (reply);
    state.setProperty (PlmState::layoutScript, buildLayoutScript (state.getChildWithName (PlmState::PageList)), nullptr);
    createAndShowGadget();
}

void Pelmar::onPageListReply (const juce::var& reply)
{
    if (! reply.isObject() || ! (bool) reply["pageCount"])
        return;
    decodePageList (state, reply);
}

void Pelmar::createAndShowGadget()
{
    gadget.reset();
    gadget = std::make_unique<PlmGadget> (state, *this);
    // The close button calls this last, so the panel may go at once.
    gadget->onClose = [this] { gadget.reset(); };
    showGadget (gadget.get(), state);
}

juce::String Pelmar::applyLayoutScript (const juce::String& script)
{
    const auto pages = parseLayoutScript (script);
    // Half a layout would leave the score between the old and the new one: nothing is sent.
    if (const auto error = pages["error"].toString(); error.isNotEmpty())
        return error;
    if (pages["pageList"].size() == 0)
        return juce::String ("The layout script is empty: write ") + layoutEntryForm + ".";
    if (! endsAPage (pages))
        return juce::String ("The layout script names no page's last bar: write ") + layoutEntryForm + ".";
    PlmActions::ApplyLayoutScript action;
    action.setArgs (pages);
    action.setCallback ([this, pages] (juce::var reply) { onApplyReply (pages, reply); });
    sendAction (action, false);
    return {};
}

void Pelmar::onApplyReply (const juce::var& pages, const juce::var& reply)
{
    // The host lays out only the bars the score has, and answers how many that is.
    const auto* answer = reply.getDynamicObject();
    if (gadget == nullptr || answer == nullptr || ! answer->hasProperty ("barCount"))
        return;
    if (const auto cut = describeCut (pages, (int) reply["barCount"]); cut.isNotEmpty())
        gadget->showMessage (cut);
}
} // namespace plm
