/*
 * Shows one track's clips as elements and keeps them in step with the model by listening to the
 * track's tree and the media registry's tree. A change of clips or track type leads to
 * syncFromState, which adds and removes elements and then calls refreshPeakRequests to match the
 * peak cache requests to the media shown. When the cache reports a change, rendered images are
 * dropped and the lane repaints. Mouse presses and drags go to the tool with a LaneHit, while
 * ghosts, split line and drop indicator are overlays that don't touch the model.
 */
#include "products/lmv/audio/lanes/AudioLane.h"

#include "products/lmv/audio/lanes/AudioClipPaint.h"
#include "products/lmv/audio/lanes/AudioFileClips.h"
#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/audio/media/Sidecar.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/editor/lanes/Tool.h"
#include "products/lmv/editor/roll/RollGridTool.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>
#include <unordered_set>

namespace lmv
{
namespace
{
const juce::Colour laneBackground { 0xff333333 };
const juce::Colour border { 0xff444444 };
const juce::Colour accent { 0xff3fa9f5 };
const juce::Colour afterScoreEnd { 0xcc000000 };
constexpr float edgeZone = 8.0f;
constexpr float ghostMargin = 6.0f;

juce::String mediaIdOf (const juce::ValueTree& clip) { return clip[sid::mediaId].toString().trim(); }

bool sameOptional (std::optional<float> a, std::optional<float> b)
{
    return a.has_value() == b.has_value() && (! a || *a == *b);
}
} // namespace

AudioLane::AudioLane (juce::ValueTree trackTree, LaneContext laneContext, MediaPeakCache* cache, Tool* laneTool)
    : Lane (laneContext), track (std::move (trackTree)), mediaRegistry (sidecar::boundRegistry (laneContext.score)),
      peakCache (cache), tool (laneTool)
{
    // The track reports clips and its type, the registry tree reports paths, states and display
    // names.
    track.addListener (this);
    mediaRegistry.getTree().addListener (this);
    if (peakCache != nullptr)
        peakCache->addChangeListener (this);
    syncFromState();
}

AudioLane::~AudioLane()
{
    if (peakCache != nullptr)
    {
        peakCache->removeChangeListener (this);
        // One release for each id acquired in refreshPeakRequests; the listener is removed first
        // so that no change message reaches a lane being torn down.
        for (const auto& id : requestedMediaIds)
            peakCache->release (id);
    }
    track.removeListener (this);
    mediaRegistry.getTree().removeListener (this);
    std::unordered_set<LaneElem*> elems;
    for (const auto& elem : clipElems)
        elems.insert (elem.get());
    // The base lane was given plain pointers to the elements, so they are taken out before
    // clipElems destroys them.
    removeElems (elems);
    clipElems.clear();
}

bool AudioLane::isAudioTrack() const { return Track (track).isAudio(); }

MediaRegistry& AudioLane::boundRegistry() const
{
    // The score's file name changes with every read; the root follows it.
    mediaRegistry.setRoot (sidecar::pathsOf (getContext().score).root);
    return mediaRegistry;
}

void AudioLane::syncFromState()
{
    std::vector<juce::ValueTree> clips;
    if (isAudioTrack())
        Track (track).forEachClip ([&clips] (AudioClip clip) { clips.push_back (clip.getTree()); });
    // False for all clips once the track is no longer audio, so a change of type empties the lane.
    const auto isShown = [this] (const juce::ValueTree& clip) { return clip.getParent() == track && isAudioTrack(); };

    std::unordered_set<LaneElem*> gone;
    for (const auto& elem : clipElems)
        if (! isShown (elem->getClip()))
            gone.insert (elem.get());
    removeElems (gone);
    std::erase_if (clipElems, [&gone] (const auto& elem) { return gone.count (elem.get()) > 0; });
    if (hoveredClip.isValid() && ! isShown (hoveredClip))
        hoveredClip = {};

    // Elements are kept in child order unless clips were reordered, so the next element is
    // almost always the one a clip has.
    const auto kept = clipElems.size();
    // The index walks over the kept elements only, as new ones are appended behind them. With
    // elements A, B and clips A, C, B: A matches, C gets a new element at the end, and B still
    // matches at once.
    size_t next = 0;
    for (const auto& clip : clips)
    {
        if (next < kept && clipElems[next]->getClip() == clip)
        {
            ++next;
            continue;
        }
        // After a reorder the clip may have its element elsewhere; the full search keeps it from
        // getting a second one.
        if (findClipElem (clip) != nullptr)
            continue;
        clipElems.push_back (std::make_unique<AudioClipElem> (*this, clip));
        addElem (clipElems.back().get());
    }
    for (const auto& elem : clipElems)
        elem->setHeight ((float) getHeight());
    refreshPeakRequests();
    repaint();
}

// Brings the cache requests in line with the media of the current clips. Each id is acquired once
// per lane however many clips share it, and requestedMediaIds records what must be released later.
void AudioLane::refreshPeakRequests()
{
    juce::StringArray ids;
    for (const auto& elem : clipElems)
        if (const auto id = mediaIdOf (elem->getClip()); id.isNotEmpty())
            ids.addIfNotAlreadyThere (id);

    // Runs backwards so that a removal doesn't shift the indexes still to come.
    for (int i = requestedMediaIds.size(); --i >= 0;)
    {
        if (ids.contains (requestedMediaIds[i]))
            continue;
        if (peakCache != nullptr)
            peakCache->release (requestedMediaIds[i]);
        requestedMediaIds.remove (i);
    }
    if (peakCache != nullptr)
    {
        const auto& registry = boundRegistry();
        for (const auto& id : ids)
        {
            // Media without an ok status or an existing file are passed over, not remembered; a
            // later change of path or status calls this again. An id already requested keeps its
            // request even while its file is missing.
            if (registry.getStatus (id) != MediaStatus::ok)
                continue;
            const auto file = registry.resolveFile (id);
            if (! file.existsAsFile())
                continue;
            if (requestedMediaIds.contains (id))
                peakCache->refresh (id, file);
            else
            {
                peakCache->acquire (id, file);
                requestedMediaIds.add (id);
            }
        }
    }
    repaint();
}

std::shared_ptr<const AudioWaveformBuffer> AudioLane::getPeakBuffer (const juce::String& mediaId) const
{
    return peakCache != nullptr ? peakCache->getBuffer (mediaId) : nullptr;
}

bool AudioLane::isBuildingPeaks (const juce::String& mediaId) const
{
    return peakCache != nullptr && peakCache->isBuilding (mediaId);
}

juce::String AudioLane::getPeakFailure (const juce::String& mediaId) const
{
    return peakCache != nullptr ? peakCache->getFailure (mediaId) : juce::String();
}

juce::File AudioLane::resolveMediaFile (const juce::String& mediaId) const
{
    return mediaId.isEmpty() ? juce::File() : boundRegistry().resolveFile (mediaId);
}

juce::String AudioLane::getMediaDisplayName (const juce::String& mediaId) const
{
    if (mediaId.isEmpty())
        return {};
    if (const auto item = boundRegistry().findItem (mediaId))
        if (const auto name = item->getTree()[sid::displayName].toString(); name.isNotEmpty())
            return name;
    return resolveMediaFile (mediaId).getFileName();
}

LaneHit AudioLane::hitAt (float x, float y) const
{
    LaneHit hit;
    // Empty lane area gives a hit with the track but no clip; the staff is a bare tree in either
    // case.
    hit.staff = Staff (juce::ValueTree (sid::STAFF));
    hit.track = track;
    auto* elem = dynamic_cast<AudioClipElem*> (findElemAt (x, y));
    if (elem == nullptr)
        return hit;
    hit.clip = elem->getClip();
    const auto b = elem->getBounds();
    // A clip narrower than three edge zones gets a third of its width for each part.
    const auto e = std::min (b.getWidth() / 3, edgeZone);
    // A 12 px clip has parts of 4 px each; from 24 px on, the edges are 8 px and the body gets the
    // rest.
    if (x < b.getX() + e)
        hit.zone = LaneHit::clipStart;
    else if (x >= b.getRight() - e)
        hit.zone = LaneHit::clipEnd;
    else
        hit.zone = LaneHit::clipBody;
    return hit;
}

void AudioLane::selectClipsInRect (juce::Rectangle<float> r, bool additive)
{
    // An additive selection leaves clips outside the rectangle as they are, otherwise they are
    // deselected. The flag is tested first, so a clip that never had the property doesn't gain
    // one.
    for (const auto& elem : clipElems)
    {
        auto clip = elem->getClip();
        if (r.intersects (elem->getBounds()))
            clip.setProperty (sid::selected, true, nullptr);
        else if (! additive && (bool) clip.getProperty (sid::selected, false))
            clip.setProperty (sid::selected, false, nullptr);
    }
}

AudioLane::DragPreview* AudioLane::findPreview (const juce::ValueTree& clip)
{
    const auto found = std::find_if (previews.begin(), previews.end(), [&clip] (const auto& p) { return p.clip == clip; });
    return found != previews.end() ? &*found : nullptr;
}

void AudioLane::setPreview (const juce::ValueTree& clip, int tick)
{
    if (auto* preview = findPreview (clip))
    {
        if (preview->tick == tick)
            return;
        // Both places are repainted: the old one to erase the ghost, the new one to show it. The
        // image cache stays with the entry, so moving needs no new rendering.
        const auto before = previewBounds (*preview);
        preview->tick = tick;
        repaintArea (before.getUnion (previewBounds (*preview)).toFloat());
        return;
    }
    previews.push_back ({ clip, tick, {} });
    repaintArea (previewBounds (previews.back()).toFloat());
}

void AudioLane::removePreview (const juce::ValueTree& clip)
{
    auto* preview = findPreview (clip);
    if (preview == nullptr)
        return;
    // Taken before the erase, which leaves the pointer without its entry.
    const auto area = previewBounds (*preview);
    previews.erase (previews.begin() + (preview - previews.data()));
    repaintArea (area.toFloat());
}

void AudioLane::setClipDimmed (const juce::ValueTree& clip, bool dimmed)
{
    if (auto* elem = findClipElem (clip))
        elem->setDimmed (dimmed);
}

void AudioLane::repaintStrip (float x) { repaintArea ({ x - 1, 0.0f, 2.0f, (float) getHeight() }); }

void AudioLane::setSplitLineX (std::optional<float> x)
{
    if (sameOptional (x, splitLineX))
        return;
    if (splitLineX)
        repaintStrip (*splitLineX);
    splitLineX = x;
    if (splitLineX)
        repaintStrip (*splitLineX);
}

juce::Rectangle<int> AudioLane::previewBounds (const DragPreview& preview) const
{
    const auto length = std::max ((int) preview.clip.getProperty (sid::lengthTicks, 0), 1);
    return { roundEven (tickToX (preview.tick)), 0, roundEven (ticksToWidth (length)), getHeight() };
}

AudioClipElem* AudioLane::findClipElem (const juce::ValueTree& clip) const
{
    for (const auto& elem : clipElems)
        if (elem->getClip() == clip)
            return elem.get();
    return nullptr;
}

void AudioLane::setHoveredClip (AudioClipElem* elem)
{
    // The clip is remembered rather than its element, because syncFromState may destroy the
    // element; the lookup below then finds nothing to reset.
    const auto next = elem != nullptr ? elem->getClip() : juce::ValueTree();
    if (next == hoveredClip)
        return;
    if (auto* previous = findClipElem (hoveredClip))
        previous->setHovered (false);
    hoveredClip = next;
    if (elem != nullptr)
        elem->setHovered (true);
}

void AudioLane::setDropIndicatorX (std::optional<float> x)
{
    if (sameOptional (x, dropIndicatorX))
        return;
    dropIndicatorX = x;
    repaint();
}

int AudioLane::dropTickAt (float x) const
{
    // Snaps first, then stops at tick 0, so a position left of the start still gives a tick that
    // isn't negative.
    const auto tick = SnapSettings (getContext().snapSettings).snapDown (roundEven (xToTicks (x)));
    return std::max (tick, 0);
}

void AudioLane::paintUnderElems (juce::Graphics& g)
{
    g.fillAll (laneBackground);
    g.setColour (border);
    g.drawRect (getLocalBounds(), 1);
}

void AudioLane::paintPreview (juce::Graphics& g, DragPreview& preview)
{
    const auto p = previewBounds (preview);
    paintClipCached (g, *this, preview.clip, p, 0.5f, preview.imageCache);
    // Same margin as for clips: a ghost reaching beyond the lane gets its outline cut 6 px
    // outside, where the false end isn't seen.
    const auto left = std::max ((float) p.getX(), -ghostMargin);
    const auto right = std::min ((float) p.getRight(), (float) getWidth() + ghostMargin);
    const juce::Rectangle<float> q (left, (float) p.getY(), std::max (right - left, 0.0f), (float) p.getHeight());
    if (q.getWidth() <= 0 || q.getHeight() <= 0)
        return;
    g.setColour (accent);
    g.drawRoundedRectangle (q.getX() + 0.5f, q.getY() + 0.5f, std::max (q.getWidth() - 1, 0.0f),
                            std::max (q.getHeight() - 1, 0.0f), std::min ({ q.getWidth() / 2, q.getHeight() / 2, 5.0f }),
                            1.0f);
}

// The order decides what covers what: the shade after the score's end lies over ghosts and split
// line, while the drop indicator is drawn last and stays bright.
void AudioLane::paintOverElems (juce::Graphics& g)
{
    const auto height = (float) getHeight();
    for (auto& preview : previews)
        paintPreview (g, preview);
    if (splitLineX)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 204));
        g.fillRect (*splitLineX - 0.5f, 0.0f, 1.0f, height);
    }
    if (const auto end = scoreEndX(); end < (float) getWidth())
    {
        g.setColour (afterScoreEnd);
        g.fillRect (end, 0.0f, (float) getWidth() - end, height);
    }
    if (dropIndicatorX)
    {
        g.setColour (accent);
        g.fillRect (*dropIndicatorX - 1, 0.0f, 2.0f, height);
    }
}

void AudioLane::resized()
{
    for (const auto& elem : clipElems)
        elem->setHeight ((float) getHeight());
}

void AudioLane::mouseMove (const juce::MouseEvent& e)
{
    // The Scissors highlight no clip: the split line shows where the cut falls.
    auto* rollTool = dynamic_cast<roll::RollGridTool*> (tool);
    const bool scissors = rollTool != nullptr && rollTool->getActiveTool() == roll::RollGridTool::scissorsTool;
    setHoveredClip (scissors ? nullptr : dynamic_cast<AudioClipElem*> (findElemAt (e.position.x, e.position.y)));
    if (rollTool != nullptr)
        rollTool->updateCursor (e, hitAt (e.position.x, e.position.y));
}

void AudioLane::mouseDrag (const juce::MouseEvent& e)
{
    // The lane where the press began keeps getting the drag, even outside its bounds, so the hit
    // is taken anew at each position.
    if (auto* rollTool = dynamic_cast<roll::RollGridTool*> (tool))
        rollTool->mouseDrag (e, hitAt (e.position.x, e.position.y));
}

void AudioLane::mouseExit (const juce::MouseEvent&)
{
    setHoveredClip (nullptr);
    if (splitLineX)
        setSplitLineX (std::nullopt);
}

void AudioLane::mouseDown (const juce::MouseEvent& e)
{
    if (tool == nullptr || ! e.mods.isLeftButtonDown())
        return;
    auto hit = hitAt (e.position.x, e.position.y);
    tool->mouseDown (e, &hit);
}

void AudioLane::mouseUp (const juce::MouseEvent& e)
{
    if (tool != nullptr)
        tool->mouseUp (e);
}

bool AudioLane::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (! isAudioTrack())
        return false;
    // One usable file is enough to accept the drag; filesDropped skips the others. The path test
    // comes first because juce::File expects an absolute path.
    return std::any_of (files.begin(), files.end(), [] (const juce::String& path) {
        return juce::File::isAbsolutePath (path) && isSupportedAudioFile (juce::File (path));
    });
}

void AudioLane::fileDragEnter (const juce::StringArray&, int x, int) { setDropIndicatorX (tickToX (dropTickAt ((float) x))); }

void AudioLane::fileDragMove (const juce::StringArray&, int x, int) { setDropIndicatorX (tickToX (dropTickAt ((float) x))); }

void AudioLane::fileDragExit (const juce::StringArray&) { setDropIndicatorX (std::nullopt); }

void AudioLane::filesDropped (const juce::StringArray& files, int x, int)
{
    setDropIndicatorX (std::nullopt);
    // The first clip starts at the snapped position, the next ones where the previous ends,
    // without snapping: clips of 960 and 480 ticks dropped at 1920 start at 1920 and 2880. A clip
    // with no length doesn't move the tick.
    auto tick = dropTickAt ((float) x);
    auto& registry = boundRegistry();
    for (const auto& path : files)
    {
        if (! juce::File::isAbsolutePath (path) || ! isSupportedAudioFile (juce::File (path)))
            continue;
        const auto id = registry.addOrFindMedia (juce::File (path));
        if (registry.getStatus (id) != MediaStatus::ok)
            continue;
        // Several files dropped at once are laid end to end.
        if (const auto clip = addClipForMedia (track, registry, getContext().score, id, tick))
            if (const int length = clip->getProperty (sid::lengthTicks, 0); length >= 1)
                tick += length;
    }
    repaint();
}

void AudioLane::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == sid::trackType && tree == track)
        syncFromState();
    else if (property == sid::path || property == sid::status)
    {
        // Peaks are invalidated before refreshPeakRequests hands the cache the newly resolved
        // files. A change on a media item concerns its own id; a change on another kind of tree
        // may concern any file, so all requested ids are invalidated.
        if (peakCache != nullptr)
        {
            if (tree.hasType (sid::MEDIA_ITEM))
                peakCache->invalidate (mediaIdOf (tree));
            else
                for (const auto& id : requestedMediaIds)
                    peakCache->invalidate (id);
        }
        refreshPeakRequests();
    }
    else if (property == sid::displayName)
        repaint();
}

void AudioLane::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    // Both trees report here, so the type test lets other children, such as media items, pass
    // without a rebuild.
    if (child.hasType (sid::AUDIO_CLIP))
        syncFromState();
}

void AudioLane::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    // The child has already left its parent here, so syncFromState sees it as gone.
    if (child.hasType (sid::AUDIO_CLIP))
        syncFromState();
}

void AudioLane::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Rendered images hold the old waveform or status text, and paintClipCached doesn't renew them
    // while the size stays the same, so they are emptied here.
    for (auto& preview : previews)
        preview.imageCache = {};
    for (const auto& elem : clipElems)
        elem->dropImageCache();
    repaint();
}
} // namespace lmv
