#include "hostsim/members/NumberedProperty.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/session/HostSession.h"

#include <cmath>

namespace hostsim
{
NumberedProperty::NumberedProperty (juce::String ownerName, juce::String propertyName, std::vector<Number> numbering)
    : owner (std::move (ownerName)), property (std::move (propertyName)), numbers (std::move (numbering))
{
}

void NumberedProperty::registerIn (HostMemberTable& t, const juce::String& constantNote, const juce::String& numberingNote) const
{
    for (const auto& n : numbers)
        if (n.constant != nullptr && t.find ({}, n.constant) == nullptr)
            t.addProperty ({}, n.constant, n.evidence, [v = n.value] (HostCall&) { return Value (v); }, {},
                           constantNote + " (" + juce::String (n.value) + "; the number is the stand-in's)");
    t.addReading (owner, property, "number", numberingNote);
}

bool NumberedProperty::isConstantOfThis (const HostCall& c, const Value& value) const
{
    const auto row = value.constantRow();
    const auto& rows = c.interp.memberTable().rows();
    if (row == 0 || row > rows.size())
        return false;
    const auto& name = rows[row - 1].name;
    return std::any_of (numbers.begin(), numbers.end(), [&name] (const Number& n) { return n.constant != nullptr && name.equalsIgnoreCase (n.constant); });
}

bool NumberedProperty::isReadFromThis (const HostCall& c, const Value& value) const
{
    const auto row = value.constantRow();
    const auto& rows = c.interp.memberTable().rows();
    return row != 0 && row <= rows.size() && rows[row - 1].owner == owner && rows[row - 1].name == property;
}

bool NumberedProperty::trustsNumber (const HostCall& c, int number) const
{
    for (const auto& n : numbers)
        if (n.value == number && n.constant != nullptr && n.evidence == Evidence::assumed && c.interp.trusts (n.constant))
            return true;
    return c.interp.trusts (owner + "." + property + ":number");
}

bool NumberedProperty::accepts (HostCall& c, const Value& value) const
{
    c.requireWhole (value, "the value written");
    // The host's own number, read from this property and written back (a restore), means to the
    // host what it meant when read, whatever the stand-in's numbering knows of it.
    if (isReadFromThis (c, value))
        return true;
    const auto number = value.asNumber();
    const bool known = number && std::any_of (numbers.begin(), numbers.end(), [&] (const Number& n) { return n.value == *number; });
    const auto written = owner + "." + property + " = " + value.toText().substring (0, 40);
    if (! known)
    {
        c.interp.requireVerifiedRule ("argument-range", written + " stands for no " + property + " the host is known to have");
        return false;
    }
    if (! c.host.config().strict || isConstantOfThis (c, value) || trustsNumber (c, static_cast<int> (*number)))
        return true;
    juce::StringArray names;
    for (const auto& n : numbers)
        if (n.value == *number && n.constant != nullptr)
            names.add (n.constant);
    c.interp.requireVerifiedRule ("unverified-member", written + (names.isEmpty() ? juce::String (" is a number no seen constant names")
                                                                                   : " is the value of " + names.joinIntoString (" or "))
                                                          + ", and what a bare number means to the host is assumed: write the "
                                                            "constant, or trust "
                                                          + owner + "." + property + ":number");
    return false;
}
} // namespace hostsim
