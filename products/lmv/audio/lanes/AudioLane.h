#pragma once

#include "products/lmv/audio/lanes/AudioClipElem.h"
#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/lanes/LaneHit.h"
#include "products/lmv/editor/tracks/TrackAudioView.h"
#include "products/lmv/model/MediaRegistry.h"

#include <memory>
#include <optional>
#include <vector>

namespace lmv
{
class AudioWaveformBuffer;
class MediaPeakCache;
class Tool;

/** The lane of an audio track: one clip element per AUDIO_CLIP of its TRACK, kept in step with the
    tree; mouse input handed to the key editor's tool with a hit record; audio files dropped from
    the desktop made into clips; and the overlays of the clip gestures (ghosts, split line, drop
    indicator) and the shade after the score's end. It holds one peak-cache reference per medium it
    shows. Message thread only. */
class AudioLane final : public Lane,
                        public TrackAudioView,
                        private juce::ValueTree::Listener,
                        public juce::FileDragAndDropTarget,
                        private juce::ChangeListener
{
public:
    /** A ghost of a clip being dragged, starting at a global tick. */
    struct DragPreview
    {
        juce::ValueTree clip;
        int tick = 0;
        juce::Image imageCache;
    };

    AudioLane (juce::ValueTree trackTree, LaneContext context, MediaPeakCache* peakCache, Tool* tool);
    ~AudioLane() override;

    void syncFromState();
    void refreshPeakRequests();

    std::shared_ptr<const AudioWaveformBuffer> getPeakBuffer (const juce::String& mediaId) const;
    bool isBuildingPeaks (const juce::String& mediaId) const;
    /** Why the medium's peaks could not be built, or empty. */
    juce::String getPeakFailure (const juce::String& mediaId) const;
    juce::File resolveMediaFile (const juce::String& mediaId) const;
    juce::String getMediaDisplayName (const juce::String& mediaId) const;

    LaneHit hitAt (float x, float y) const;
    void selectClipsInRect (juce::Rectangle<float> r, bool additive) override;
    void setPreview (const juce::ValueTree& clip, int tick);
    void removePreview (const juce::ValueTree& clip);
    void setClipDimmed (const juce::ValueTree& clip, bool dimmed);
    void setSplitLineX (std::optional<float> x) override;
    juce::Rectangle<int> previewBounds (const DragPreview& preview) const;
    AudioClipElem* findClipElem (const juce::ValueTree& clip) const;
    void setHoveredClip (AudioClipElem* elem);
    void setDropIndicatorX (std::optional<float> x);

    /** The tick a file dropped at x lands on: rounded, snapped down, never before 0. */
    int dropTickAt (float x) const;

    const juce::ValueTree& getTrack() const { return track; }
    const std::vector<std::unique_ptr<AudioClipElem>>& getClipElems() const { return clipElems; }
    const std::vector<DragPreview>& getPreviews() const { return previews; }
    const juce::StringArray& getRequestedMediaIds() const { return requestedMediaIds; }
    std::optional<float> getDropIndicatorX() const { return dropIndicatorX; }
    std::optional<float> getSplitLineX() const { return splitLineX; }
    const juce::ValueTree& getHoveredClip() const { return hoveredClip; }

    void paintUnderElems (juce::Graphics& g) override;
    void paintOverElems (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    bool isAudioTrack() const;
    /** The registry with the sidecar root of the score's current file name, so "local" media resolve. */
    MediaRegistry& boundRegistry() const;
    DragPreview* findPreview (const juce::ValueTree& clip);
    void paintPreview (juce::Graphics& g, DragPreview& preview);
    void repaintStrip (float x);

    juce::ValueTree track;
    mutable MediaRegistry mediaRegistry;
    MediaPeakCache* peakCache;
    Tool* tool;
    std::vector<std::unique_ptr<AudioClipElem>> clipElems;
    juce::StringArray requestedMediaIds;
    std::optional<float> dropIndicatorX;
    std::optional<float> splitLineX;
    std::vector<DragPreview> previews;
    juce::ValueTree hoveredClip;
};
} // namespace lmv
