/*
 * Joins the parts tool's state tree, score state, procedure and panel, and passes host replies and
 * button presses between them. Opening the interface requests the part list and shows the panel;
 * the reply goes into the score state, whose tree the panel follows. The state tree is loaded
 * before the other members are built, and it is saved when the panel closes, when the tool ends
 * with the panel open, and when the default template path is filled in.
 */
#include "products/ivt/IlseVarrowTool.h"

#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "platform/FileWriting.h"

#include <OvResources.h>

namespace ivt
{
static const StaticProductRegistration<IlseVarrowTool> registration;

IlseVarrowTool::IlseVarrowTool() : state (loadState())
{
    fetchAction.setCallback ([this] (juce::var reply) { decodePartList (reply); });
    pdfFullScoreAction.setCallback ([this] (juce::var reply) { onPdfFullScoreReply (reply); });
}

IlseVarrowTool::~IlseVarrowTool()
{
    // closeGadget saves before it clears the pointer, so a save is due here just for a panel that
    // is still open.
    if (gadget != nullptr)
        saveTempState (state, stateFileName);
    gadget.reset();
}

juce::ValueTree IlseVarrowTool::loadState() const
{
    // The procedure and the panel share this very tree, so it is read before they are made.
    juce::ValueTree tree { ids::IVT_STATE };
    loadTempState (tree, stateFileName);
    return tree;
}

juce::String IlseVarrowTool::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_IlseVarrowTool_plg_gz, OvResources::OV_IlseVarrowTool_plg_gzSize });
}

utils::EmbeddedData IlseVarrowTool::getLogoImage() const
{
    return { OvResources::ivtlogo_png, OvResources::ivtlogo_pngSize };
}

void IlseVarrowTool::onOpenInterface (bool, juce::String)
{
    sendAction (fetchAction, false);
    createAndShowGadget();
}

void IlseVarrowTool::createAndShowGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    gadget.reset();
    // The panel asks through the product, so a launcher replaced later reaches it too.
    gadget = std::make_unique<IvtGadget> (state, scoreState, *this, [this] (const juce::String& path) { return pathOpener (path); });
    // The close button calls this last, so the panel may go at once.
    gadget->onClose = [this] { closeGadget(); };
    gadget->onCreateParts = [this]
    {
        // A deleted default template is written again rather than failing every part.
        restoreDefaultTemplate();
        procedure.start (ExportMode::CreateParts);
    };
    gadget->onPartsPdfs = [this] { procedure.start (ExportMode::MakePdfs); };
    gadget->onCancel = [this] { procedure.cancel(); };
    gadget->onScorePdf = [this] { makePdfFullScore(); };
    // The panel already listens to the shared tree, so a path filled in here reaches it before it
    // is shown.
    restoreDefaultTemplate();
    showGadget (gadget.get(), state);
}

void IlseVarrowTool::restoreDefaultTemplate()
{
    if (ensureDefaultTemplate())
        saveTempState (state, stateFileName);
}

void IlseVarrowTool::closeGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (gadget == nullptr)
        return;
    saveTempState (state, stateFileName);
    gadget.reset();
}

void IlseVarrowTool::decodePartList (const juce::var& reply)
{
    JUCE_ASSERT_MESSAGE_THREAD
    scoreState.decodePartList (reply);
}

void IlseVarrowTool::makePdfFullScore()
{
    JUCE_ASSERT_MESSAGE_THREAD
    sendAction (pdfFullScoreAction, false);
}

void IlseVarrowTool::onPdfFullScoreReply (const juce::var& reply)
{
    // A reply that is not an object is dropped. An object without the path gives an empty text,
    // which openPdf turns down.
    if (reply.getDynamicObject() != nullptr)
        PartFiles::openPdf (pathOpener, reply["pdfFilePath"].toString());
}

juce::File IlseVarrowTool::getDefaultTemplateFile() const
{
    return getPreferencesFolder().getChildFile ("Templates").getChildFile (templateFileName);
}

bool IlseVarrowTool::ensureDefaultTemplate()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto file = getDefaultTemplateFile();
    // An existing file is left as it is, so changes made to the template on disk survive.
    if (! file.existsAsFile())
    {
        if (! file.getParentDirectory().createDirectory().wasOk())
            return false;
        if (! platform::replaceFileContent (file, OvResources::QRL_PARTS_TEMPLATE_sib, (size_t) OvResources::QRL_PARTS_TEMPLATE_sibSize, false))
            return false;
    }
    // A path that is already set is kept even when its file is gone. False here means there is
    // nothing to save, not that writing failed.
    if (state[ids::partTemplateFile].toString().isNotEmpty())
        return false;
    state.setProperty (ids::partTemplateFile, file.getFullPathName(), nullptr);
    return true;
}

void IlseVarrowTool::setPathOpener (PathOpener opener)
{
    pathOpener = std::move (opener);
}
} // namespace ivt
