#pragma once

#include "products/lmv/editor/lanes/LaneElem.h"
#include "products/lmv/model/Poser.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
class Lane;
class Transport;
} // namespace lmv

namespace lmv::ruler
{
/** The button at the play-from position that plays from there or stops; a hovered beat shows an
    outline where a click would put the play line. */
class PlayFromBtnElem final : public LaneElem, private juce::ValueTree::Listener
{
public:
    static constexpr float size = 18.0f, top = 21.0f;

    PlayFromBtnElem (Lane& ruler, Transport& transport);
    ~PlayFromBtnElem() override;

    juce::Rectangle<float> getBounds() override;
    void paint (juce::Graphics& g) override;
    juce::String getTypeName() const override { return "PlayFromBtnElem"; }

    void setPreview (Poser at);
    void clearPreview();
    bool isPreviewing() const { return previewing; }
    bool isPlaying() const { return playing; }

private:
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

    Lane& ruler;
    Transport& transport;
    juce::ValueTree transportTree;
    bool previewing = false;
    Poser preview;
    bool playing;
    Poser playFrom;
};
} // namespace lmv::ruler
