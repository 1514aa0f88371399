#pragma once

#include "hostsim/members/HostMemberTable.h"

namespace hostsim
{
/** A property whose numbers stand for styles the host names by constants (Note.NoteStyle,
    Note.AccidentalStyle, NoteRest.Beam, Bar.BreakType). The constants' names may be attested while
    the numbers behind them are the stand-in's own: under strict mode a plug-in writes a constant, or
    a bare number only where it trusts the reading "Owner.Property:number" or an assumed constant of
    that value; a number the stand-in gives no meaning is refused. */
class NumberedProperty
{
public:
    struct Number
    {
        const char* constant; // null: a number the stand-in gives a meaning no seen constant names
        int value;
        Evidence evidence;
    };

    NumberedProperty (juce::String owner, juce::String property, std::vector<Number> numbers);

    /** Adds the constants (those not already rows) and the reading "Owner.Property:number". */
    void registerIn (HostMemberTable& t, const juce::String& constantNote, const juce::String& numberingNote) const;
    /** Whether the value may be stored: strict mode refuses what the plug-in has not shown it may
        rely on; a lenient run stores any number of the numbering and leaves others unwritten. */
    bool accepts (HostCall& c, const Value& value) const;

private:
    bool isConstantOfThis (const HostCall& c, const Value& value) const;
    bool isReadFromThis (const HostCall& c, const Value& value) const;
    bool trustsNumber (const HostCall& c, int number) const;

    juce::String owner, property;
    std::vector<Number> numbers;
};
} // namespace hostsim
