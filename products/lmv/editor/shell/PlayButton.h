#pragma once

#include "products/lmv/editor/shell/TransportWidget.h"

namespace lmv
{
class ILumivar;

/** Plays or stops the host; green while the TRANSPORT tree says it plays. */
class PlayButton final : public TransportWidget
{
public:
    static constexpr int preferredWidth = 40;

    PlayButton (Transport& transport, ILumivar& product);

    bool isShownPlaying() const { return playing != 0; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    ILumivar& lumivar;
    /** Follows "playStatus" changes only, so it reads stopped until the first one. */
    int playing = 0;
};
} // namespace lmv
