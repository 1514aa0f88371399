/*
 * Looks up a recorded request's headers by name without regard to case and turns the request into
 * JSON.
 */
#include "aisim/HttpExchange.h"

namespace aisim
{
juce::String RecordedRequest::header (const juce::String& name) const
{
    for (auto& [n, v] : headers)
        if (n.equalsIgnoreCase (name))
            return v;
    return {};
}

bool RecordedRequest::hasHeader (const juce::String& name) const
{
    for (auto& h : headers)
        if (h.first.equalsIgnoreCase (name))
            return true;
    return false;
}

juce::var RecordedRequest::toJson() const
{
    juce::Array<juce::var> headerList;
    // Headers become a list of name and value pairs, not an object, so repeated names, order and
    // spelling survive.
    for (auto& [n, v] : headers)
        headerList.add (juce::Array<juce::var> { n, v });
    auto* o = new juce::DynamicObject();
    o->setProperty ("method", method);
    o->setProperty ("path", path);
    o->setProperty ("headers", headerList);
    o->setProperty ("body", body);
    return juce::var (o);
}
} // namespace aisim
