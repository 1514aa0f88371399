#pragma once

#include "products/lmv/model/Score.h"

#include <functional>

namespace lmv
{
/** Turns a score frame of the host plug-in into the score tree, or a hit-point reply into the score's
    hit points. Host replies are outside input: a reply of the wrong shape changes nothing, and every
    refusal leaves a message in getLastError() and the log. Made right before use and dropped after. */
class ScoreReader
{
public:
    enum Mode : unsigned
    {
        fullRead = 0,
        /** Undo, redo and other re-reads: the active region, the score metadata and the audio tracks stay. */
        refresh = 1
    };

    /** What the reader needs of the product around the score. */
    struct Hooks
    {
        /** The transport's tree, which learns the play-line delay; the score's TRANSPORT when invalid. */
        juce::ValueTree transport;
        /** Runs at the end of every frame read (the sidecar folder step). */
        std::function<void (Score)> onFrameRead;
    };

    explicit ScoreReader (Score& scoreToFill, Hooks hooksToUse = {});

    bool read (juce::var frame, unsigned mode);
    /** Replaces the hit points by the reply's "hitPointList", an empty list too. A reply holding "error"
        (the host refused the request) or no list changes nothing. */
    bool readHitPointReply (const juce::var& reply);
    /** Replaces the hit points by the elements of the list; hit points outside the bars are dropped. */
    void readHitPoints (const juce::var& list);

    const juce::String& getLastError() const { return lastError; }
    /** The parts of the last frame read that were skipped as unusable, one line each. */
    const juce::StringArray& getSkippedParts() const { return skippedParts; }

private:
    bool fail (const juce::String& message);
    void readFrame (const juce::var& frame, unsigned mode);
    void clearForRead (unsigned mode);
    void readHeader (const juce::var& frame);
    void readBars (const juce::var& bars);

    Score& score;
    Hooks hooks;
    juce::String lastError;
    juce::StringArray skippedParts;
};
} // namespace lmv
