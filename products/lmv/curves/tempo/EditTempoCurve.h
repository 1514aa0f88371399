#pragma once

#include "core/IProductActionSender.h"
#include "hostlink/WebSocketAction.h"
#include "products/lmv/model/Score.h"
#include "products/lmv/state/LmvTempoState.h"

#include <optional>
#include <vector>

namespace lmv
{
class ILumivar;
}

namespace lmv::actions
{
/** One drawing gesture of the tempo tool: each mouse position changes the local curve at once,
    and the release sends "editTempoCurve" with the nodes of the span the stroke covered, the
    points on either side and the marks it muted. One object serves gesture after gesture. */
class EditTempoCurve final : public WebSocketAction
{
public:
    EditTempoCurve (Score& score, ILumivar& product);

    juce::String getMethodName() override { return "editTempoCurve"; }

    void begin();
    bool isActive() const { return active == 1; }
    /** One position of the stroke; positions outside the score's bars add nothing. */
    void addPoint (int barId, int ticks, float value);
    void commit (IProductActionSender& sender);
    juce::var buildPayload();

    void recordMarkMuting (juce::ValueTree mark);
    void recordMarkPlaying (juce::ValueTree mark);
    void extendRange (const Poser& position);
    void resetRange();

private:
    enum MutingKind { mute = 0, play = 1 };
    struct MarkMuting
    {
        juce::ValueTree mark;
        MutingKind kind;
    };

    void onAfterCommit();
    void placeChompAnchors (const Poser& cellStart, const Poser& cellEnd);
    std::vector<juce::ValueTree> findOverlappedMarks (const Poser& from, const Poser& to);
    void muteOverlappedMark (juce::ValueTree mark);
    /** Puts a new jump node holding level at a position; returns the node put. */
    juce::ValueTree putLevelNode (const Poser& at, double level);
    void replaceAnchor (std::optional<juce::ValueTree>& anchor, const Poser& at, double level);
    bool drawsRamps() const;
    juce::var buildEdit();

    Score& score;
    TempoCurve curve;
    ILumivar& product;
    int active = 0;
    Poser rangeLow = Poser::null(), rangeHigh = Poser::null();
    std::vector<MarkMuting> markMutings;
    std::optional<juce::ValueTree> lastDrawn;
    std::optional<juce::ValueTree> chompStartAnchor, chompEndAnchor;
    LmvTempoState tempoState;
};
} // namespace lmv::actions
