/*
 * Converts the score to JSON and back under the same five keys, so a dump can be loaded again.
 * Reading is strict: an unknown key or a value of the wrong kind fails the whole description,
 * while a missing key keeps its default.
 */
#include "hostsim/SimScore.h"

namespace hostsim
{
juce::var SimScore::toJson() const
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("fileName", fileName);
    o->setProperty ("title", title);
    o->setProperty ("otherInformation", otherInformation);
    o->setProperty ("redraw", redraw);
    juce::Array<juce::var> bars;
    for (auto length : barLengths)
        bars.add (length);
    o->setProperty ("bars", bars);
    // The var takes over the reference-counted object, so nothing has to delete it.
    return juce::var (o);
}

static bool readBars (const juce::Array<juce::var>& items, std::vector<int>& into)
{
    for (auto& item : items)
    {
        // Accepts whole numbers above zero; 0, 1024.0 and true are refused.
        if (! (item.isInt() || item.isInt64()) || static_cast<int> (item) <= 0)
            return false;
        into.push_back (static_cast<int> (item));
    }
    return true;
}

bool SimScore::fromJson (const juce::var& json, SimScore& into, juce::String& error)
{
    auto* o = json.getDynamicObject();
    if (o == nullptr)
    {
        error = "a score description is a JSON object";
        return false;
    }
    // Filled aside and copied out at the end, so a failure leaves the caller's score untouched.
    SimScore s;
    for (auto& [key, value] : o->getProperties())
    {
        const auto k = key.toString();
        // Null for the keys that hold no text. A text key with a value of another kind falls
        // through to the error below.
        juce::String* text = k == "fileName" ? &s.fileName : k == "title" ? &s.title
                           : k == "otherInformation" ? &s.otherInformation : nullptr;
        if (text != nullptr && value.isString())
            *text = value.toString();
        else if (k == "redraw" && value.isBool())
            s.redraw = static_cast<bool> (value);
        else if (k == "bars" && value.isArray() && readBars (*value.getArray(), s.barLengths))
            continue;
        else
        {
            error = "score field '" + k + "' is unknown or of the wrong kind";
            return false;
        }
    }
    into = s;
    return true;
}
} // namespace hostsim
