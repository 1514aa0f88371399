#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/brd/BassLineGenerator.h"
#include "products/brd/BrdActionFetch.h"
#include "products/brd/BrdActionWrite.h"
#include "products/brd/BrdGadget.h"
#include "products/brd/BrdIds.h"
#include "products/brd/IBrindle.h"

namespace brd
{
/** The walking-bass tool: one press fetches the chord symbols of the selected passage, the
    generator writes a line of quarter notes for the first selected staff, and the host plug-in
    puts them into the score. */
class Brindle final : public IBrindle, public IdentifiedProduct<Brindle>, private juce::ValueTree::Listener
{
public:
    Brindle();
    /** Writes "state.xml" and takes the panel off the desktop. */
    ~Brindle() override;

    static constexpr ProductIdentity identity { "BRD", "Brindle", "Brindle" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    utils::EmbeddedData getLogoImage() const override;
    static juce::String hostPluginText();

    void fetchAndWrite() override;
    void closeGadget() override;
    /** Opens the panel where it was last, or centred; an open panel stays as it is. */
    void showGadget();

    BrdGadget* getGadget() const noexcept { return gadget.get(); }
    juce::ValueTree getState() const { return state; }
    juce::ValueTree getSelection() const { return selection; }
    BassLineGenerator& getGenerator() noexcept { return generator; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree loadState() const;
    void onFetchResult (const juce::var& reply);
    /** A write the host refused part-way is taken back, and the user told what came of it. */
    void onWriteResult (const juce::var& reply);

    std::unique_ptr<BrdGadget> gadget;
    juce::ValueTree selection { ids::SCORE };
    juce::ValueTree state;
    const int lowestPitch;
    const int highestPitch;
    BassLineGenerator generator;
    BrdActionFetch fetchAction;
    BrdActionWrite writeAction;
};
} // namespace brd
