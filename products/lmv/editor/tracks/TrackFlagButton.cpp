/*
 * Links a header toggle to its flag in both directions. A press changes only the model; the tree's
 * change callback then calls refresh(), which lights the button, so changes made elsewhere show
 * the same way.
 */
#include "products/lmv/editor/tracks/TrackFlagButton.h"

#include "products/lmv/model/Track.h"

namespace lmv::header
{
TrackFlagButton::TrackFlagButton (const juce::String& caption, juce::Colour onColour, juce::ValueTree trackTree,
                                  juce::Identifier flagName)
    : HeaderButton (caption, onColour), track (std::move (trackTree)), flag (std::move (flagName))
{
    track.addListener (this);
}

TrackFlagButton::~TrackFlagButton()
{
    track.removeListener (this);
}

void TrackFlagButton::refresh()
{
    const Track t (track);
    const auto staff = t.getStaff();
    setOn (t.isAudio() ? (bool) track.getProperty (flag, false) : staff && isStaffOn (*staff));
}

void TrackFlagButton::mouseDown (const juce::MouseEvent&)
{
    const Track t (track);
    if (t.isAudio())
        track.setProperty (flag, ! (bool) track.getProperty (flag, false), nullptr);
    else if (auto staff = t.getStaff())
        pressStaff (*staff);
}

void TrackFlagButton::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // A ValueTree listener also hears changes in nodes below its own, so the name alone is
    // compared and not which tree changed.
    if (property == flag)
        refresh();
}
} // namespace lmv::header
