/*
 * Copies a track's names into two text fields and writes them back on commit. A commit ends by
 * calling onClose, which leaves the hiding to the owner. The panel listens to the track's tree, so
 * the fields follow changes made elsewhere as well as the ones it writes itself.
 */
#include "products/lmv/editor/tracks/TrackPropsPanel.h"

#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/actions/SendDataStr.h"
#include "products/lmv/model/HostPayloads.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv
{
namespace
{
constexpr int editorFont = 14;

bool refreshesNames (const juce::Identifier& property)
{
    return property == sid::name || property == sid::shortName || property == sid::backgroundColor
           || property == sid::initials || property == sid::iconId;
}
} // namespace

TrackPropsPanel::TrackPropsPanel (juce::ValueTree trackTree, ILumivar& product)
    : lumivar (product), track (std::move (trackTree))
{
    for (auto* editor : { &nameEditor, &shortNameEditor })
    {
        editor->setFont (gfx::getFont (editorFont));
        editor->onReturnKey = [this] { commit(); };
        addAndMakeVisible (*editor);
    }
    refresh();
    track.addListener (this);
}

TrackPropsPanel::~TrackPropsPanel()
{
    track.removeListener (this);
}

void TrackPropsPanel::refresh()
{
    const Track t (track);
    // Passing false sets the text without sending a change message to the editor's listeners.
    nameEditor.setText (t.getName(), false);
    const auto staff = t.getStaff();
    // The short name stays empty for an audio track or a track without a staff.
    shortNameEditor.setText (staff && ! t.isAudio() ? staff->getShortName() : juce::String(), false);
    repaint();
}

void TrackPropsPanel::commit()
{
    // Both texts are read first: writing the name refreshes the editors from the model.
    const auto name = nameEditor.getText();
    const auto shortName = shortNameEditor.getText();
    const Track t (track);
    if (t.isAudio())
    {
        track.setProperty (sid::name, name, nullptr);
        repaintAncestors();
    }
    else if (auto staff = t.getStaff())
    {
        staff->getTree().setProperty (sid::name, name, nullptr);
        staff->getTree().setProperty (sid::shortName, shortName, nullptr);
        actions::SetTrackProps action;
        // The payload is encoded from the staff, so both names must be in its tree by now.
        sendDataStr (lumivar, action, encodeTrackPropsPayload (*staff));
        repaintAncestors();
    }
    // A track that is neither audio nor has a staff writes nothing, but the panel still closes.
    close();
}

void TrackPropsPanel::close()
{
    if (onClose)
        onClose();
}

// Repainting a parent also repaints the children inside it, so a name label beside the panel picks
// up the new name although it does not listen for it.
void TrackPropsPanel::repaintAncestors()
{
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        parent->repaint();
}

void TrackPropsPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff666666));
    gfx::fillRoundedRect (g, getLocalBounds().toFloat(), 3.0f, false, false, true, true);
    g.setColour (juce::Colours::white);
    g.drawText ("Short Name:", juce::Rectangle<int> (10, 30, getWidth() - 20, 20), juce::Justification::centredLeft, true);
}

void TrackPropsPanel::resized()
{
    nameEditor.setBounds (8, 4, getWidth() - 20, 20);
    shortNameEditor.setBounds (10, 50, getWidth() - 20, 20);
}

// The changed node is not checked, so one of these properties changing on any node below the track
// reloads both fields.
void TrackPropsPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (refreshesNames (property))
        refresh();
}

void TrackPropsPanel::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    // JUCE reports a node added or removed whole as a child change, with no property change for
    // its contents, so this case needs its own refresh.
    if (child.hasType (sid::TRACK_STYLE_OVERRIDES))
        refresh();
}

void TrackPropsPanel::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // Removal needs the same test and refresh as adding.
    valueTreeChildAdded (parent, child);
}
} // namespace lmv
