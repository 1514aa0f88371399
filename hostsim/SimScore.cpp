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
    return juce::var (o);
}

bool SimScore::fromJson (const juce::var& json, SimScore& into, juce::String& error)
{
    auto* o = json.getDynamicObject();
    if (o == nullptr)
    {
        error = "a score description is a JSON object";
        return false;
    }
    SimScore s;
    for (auto& [key, value] : o->getProperties())
    {
        const auto k = key.toString();
        juce::String* text = k == "fileName" ? &s.fileName : k == "title" ? &s.title
                           : k == "otherInformation" ? &s.otherInformation : nullptr;
        if (text != nullptr && value.isString())
            *text = value.toString();
        else if (k == "redraw" && value.isBool())
            s.redraw = static_cast<bool> (value);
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
