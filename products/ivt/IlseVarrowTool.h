#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/ivt/IvtActions.h"
#include "products/ivt/IvtGadget.h"
#include "products/ivt/PartFiles.h"
#include "products/ivt/PartsProcedure.h"
#include "products/ivt/ScoreState.h"

namespace ivt
{
/** The parts tool: lists the score's instruments as parts, builds each ticked part from a part
    template or exports it as PDF, one host request at a time, and exports the full score as PDF.
    Message thread only. */
class IlseVarrowTool final : public IdentifiedProduct<IlseVarrowTool>
{
public:
    IlseVarrowTool();
    /** Keeps the state file when the kit stops with the panel open. */
    ~IlseVarrowTool() override;

    static constexpr ProductIdentity identity { "IVT", "IlseVarrowTool", "IV Automatic Parts Creator" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    utils::EmbeddedData getLogoImage() const override;
    static juce::String hostPluginText();

    static constexpr const char* stateFileName = "IlseVarrowTool.xml";
    static constexpr const char* templateFileName = "QRL_PARTS_TEMPLATE.sib";

    /** A fresh panel on the trees, replacing any shown one; the default template is written first. */
    void createAndShowGadget();
    /** Writes the state file and deletes the panel. */
    void closeGadget();
    void decodePartList (const juce::var& reply);
    /** Asks the host for the active score's PDF and opens it when it exists. */
    void makePdfFullScore();
    /** Writes the embedded template when it is missing and points an empty "partTemplateFile" at
        it; true when the path was set (the state then needs saving). */
    bool ensureDefaultTemplate();
    juce::File getDefaultTemplateFile() const;

    /** Replaces the launcher that opens PDFs and folders (tests record the calls). */
    void setPathOpener (PathOpener opener);

    IvtGadget* getGadget() const noexcept { return gadget.get(); }
    juce::ValueTree getState() const { return state; }
    ScoreState getScoreState() const { return scoreState; }
    PartsProcedure& getProcedure() noexcept { return procedure; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree loadState() const;
    /** ensureDefaultTemplate, saving the state when it took the default path. */
    void restoreDefaultTemplate();
    void onPdfFullScoreReply (const juce::var& reply);

    juce::ValueTree state;
    ScoreState scoreState;
    ActionFetchPartList fetchAction;
    ActionCreatePdfFullScore pdfFullScoreAction;
    PartsProcedure procedure { state, scoreState, *this };
    PathOpener pathOpener = PartFiles::systemOpener();
    std::unique_ptr<IvtGadget> gadget;
};
} // namespace ivt
