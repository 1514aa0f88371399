#include "products/tml/Tamsel.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "products/tml/TmlCodec.h"
#include "ui/Dialogs.h"

#include <OvResources.h>

namespace tml
{
static const StaticProductRegistration<Tamsel> registration;

namespace
{
constexpr const char* stateFileName = "Tamsel.xml";
constexpr const char* preferencesFileName = "preferences.xml";
} // namespace

Tamsel::Tamsel()
{
    loadTempState (state, stateFileName);
    loadPreferences (preferences, preferencesFileName);
    presets = std::make_unique<FingeringPresets> (preferences);
}

Tamsel::~Tamsel()
{
    // Settings changed while the panel is open would otherwise be lost with the kit.
    if (gadget != nullptr)
        saveFiles();
    gadget.reset();
}

juce::String Tamsel::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Tamsel_plg_gz, OvResources::OV_Tamsel_plg_gzSize });
}

utils::EmbeddedData Tamsel::getLogoImage() const
{
    return { OvResources::tamsellogo_png, OvResources::tamsellogo_pngSize };
}

void Tamsel::onOpenInterface (bool, juce::String)
{
    createAndShowGadget();
}

void Tamsel::createAndShowGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    gadget.reset();
    gadget = std::make_unique<TmlGadget> (*this, state, preferences);
    gadget->onClose = [this] { closeGadget(); };
    gadget->onInsertDiagram = [this] { insertDiagram(); };
    gadget->onAuto = [this] { autoInsert(); };
    gadget->onSelectDiagrams = [this] { selectDiagrams(); };
    gadget->onTranspose = [this] { transpose(); };
    showGadget (gadget.get(), state);
}

void Tamsel::saveFiles()
{
    saveTempState (state, stateFileName);
    savePreferences (preferences, preferencesFileName);
}

void Tamsel::closeGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (gadget == nullptr)
        return;
    saveFiles();
    // The close button calls this last, so the panel may go at once.
    gadget.reset();
}

void Tamsel::autoInsert()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The base delivers the reply only while this product lives.
    autoInsertAction.setCallback ([this] (juce::var reply) { onAutoInsertReply (reply); });
    sendAction (autoInsertAction, false);
}

void Tamsel::onAutoInsertReply (const juce::var& reply)
{
    if (const auto problem = presets->load(); problem.isNotEmpty())
        return gfx::showMessage (problem + " No diagram was added.", gadget.get());
    const auto type = TmlState (state).getFluteType();
    autoInsertApplyAction.setArgs (codec::autoInsertApplyPayload (type, codec::attachFingerings (*presets, type, reply)));
    sendAction (autoInsertApplyAction, false);
}

void Tamsel::selectDiagrams()
{
    JUCE_ASSERT_MESSAGE_THREAD
    sendAction (selectDiagramsAction, false);
}

void Tamsel::insertDiagram()
{
    JUCE_ASSERT_MESSAGE_THREAD
    TmlActionInsertDiagram action;
    action.setArgs (codec::insertDiagramPayload (TmlState (state)));
    sendAction (action, false);
}

bool Tamsel::transposeUnderWay() const
{
    return transposeSentAt && juce::Time::getMillisecondCounter() - *transposeSentAt < (juce::uint32) transposeReplyWaitMs;
}

void Tamsel::transpose()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (transposeUnderWay())
        return;
    const auto sentAt = juce::Time::getMillisecondCounter();
    transposeSentAt = sentAt;
    transposeAction.setArgs (codec::transposePayload (TmlState (state)));
    // A reply that comes after its wait ran out must not end a later transposition's.
    transposeAction.setCallback ([this, sentAt] (juce::var)
    {
        if (transposeSentAt == sentAt)
            transposeSentAt.reset();
    });
    sendAction (transposeAction, false);
}
} // namespace tml
