#pragma once

#include "products/lmv/editor/tracks/HeaderButton.h"
#include "products/lmv/model/Staff.h"

namespace lmv::header
{
/** A header toggle over one flag of its track. An audio track keeps the flag on its TRACK and a
    press only flips it there; a staff track's flag lives on its STAFF and subclasses decide how a
    press changes it and what the host is told. A staff track without a STAFF shows off and
    ignores presses. The button follows the flag wherever it changes. */
class TrackFlagButton : public HeaderButton, private juce::ValueTree::Listener
{
public:
    TrackFlagButton (const juce::String& caption, juce::Colour onColour, juce::ValueTree track, juce::Identifier flag);
    ~TrackFlagButton() override;

    void refresh();
    void mouseDown (const juce::MouseEvent&) override;

protected:
    virtual bool isStaffOn (const Staff& staff) const = 0;
    virtual void pressStaff (Staff& staff) = 0;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    juce::ValueTree track;
    juce::Identifier flag;
};
} // namespace lmv::header
