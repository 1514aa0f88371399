/*
 * Holds one chord fingering in memory and converts it to and from JSON text. Notes are a plain
 * vector looked up by string and fret together, while string marks sit in a map where an absent
 * key means None. fromJson starts from an empty object and fills in what it can read; toJson
 * writes the same field names back, so the two must change together. An edit here touches no tree,
 * so callers such as FncGadget parse the stored text, edit the object and store the new text.
 */
#include "products/fnc/FncFingering.h"

#include "core/OutsideJson.h"

#include <algorithm>

namespace fnc
{
namespace
{
// None has no text of its own: it gives an empty string, which fingeringModeFromText turns back
// into None like any other text it does not know.
juce::String fingeringModeText (FncFingering::StringMode mode)
{
    switch (mode)
    {
        case FncFingering::StringMode::Open: return "Open";
        case FncFingering::StringMode::Muted: return "Muted";
        case FncFingering::StringMode::None: break;
    }
    return {};
}

FncFingering::StringMode fingeringModeFromText (const juce::String& text)
{
    if (text == "Muted")
        return FncFingering::StringMode::Muted;
    if (text == "Open")
        return FncFingering::StringMode::Open;
    return FncFingering::StringMode::None;
}

juce::var fingeringObject (std::initializer_list<std::pair<const char*, juce::var>> fields)
{
    // The var takes a counted reference to the new object, so it is freed with the last var that
    // holds it.
    auto* object = new juce::DynamicObject();
    for (const auto& [name, value] : fields)
        object->setProperty (name, value);
    return juce::var (object);
}
} // namespace

int stringColumn (int stringNumber)
{
    return stringNumber >= 1 && stringNumber <= 3 ? 4 - stringNumber : 0;
}

void FncFingering::setSpot (int stringNumber, int fretNumber, std::optional<int> fingerNumber)
{
    for (auto& spot : spots)
        if (spot.stringNumber == stringNumber && spot.fretNumber == fretNumber)
        {
            spot.fingerNumber = fingerNumber;
            return;
        }
    spots.push_back ({ stringNumber, fretNumber, fingerNumber });
}

std::optional<FncFingering::Spot> FncFingering::findSpot (int stringNumber, int fretNumber) const
{
    for (const auto& spot : spots)
        if (spot.stringNumber == stringNumber && spot.fretNumber == fretNumber)
            return spot;
    return std::nullopt;
}

void FncFingering::removeSpot (int stringNumber, int fretNumber)
{
    // fromJson appends spots without looking for duplicates, so more than one may match here,
    // while setSpot and findSpot stop at the first.
    std::erase_if (spots, [&] (const Spot& s) { return s.stringNumber == stringNumber && s.fretNumber == fretNumber; });
}

void FncFingering::setStringMode (int stringNumber, StringMode mode)
{
    if (mode == StringMode::None)
        stringModes.erase (stringNumber);
    else
        stringModes[stringNumber] = mode;
}

bool FncFingering::isBlank() const
{
    // A mode text that fromJson does not know is stored as None, so a non-empty map alone does not
    // prove that a string is marked.
    const auto marked = std::any_of (stringModes.begin(), stringModes.end(), [] (const auto& mode) { return mode.second != StringMode::None; });
    return chordName.trim().isEmpty() && spots.empty() && ! marked && ! bassNote.has_value();
}

FncFingering::StringMode FncFingering::getStringMode (int stringNumber) const
{
    const auto it = stringModes.find (stringNumber);
    return it == stringModes.end() ? StringMode::None : it->second;
}

FncFingering FncFingering::fromJson (const juce::String& text)
{
    FncFingering f;
    juce::var parsed;
    if (utils::parseOutsideJson (text, parsed).failed() || ! parsed.isObject())
        return f;
    if (parsed.hasProperty ("chordName"))
        f.chordName = parsed["chordName"].toString();
    if (const auto bass = parsed["bassNote"]; bass.isObject())
        f.bassNote = BassNote { bass["text"].toString(), (int) bass["fretNumber"] };
    const auto modes = parsed["stringModes"];
    if (! modes.isArray())
        return f;
    for (const auto& m : *modes.getArray())
        if (m.isObject())
            f.stringModes[(int) m["stringNumber"]] = fingeringModeFromText (m["stringMode"].toString());
    // A spot without fingerNumber keeps an empty finger, which differs from finger 0; toJson
    // leaves the field out again.
    if (const auto spotList = parsed["spots"]; spotList.isArray())
        for (const auto& s : *spotList.getArray())
            if (s.isObject())
                f.spots.push_back ({ (int) s["stringNumber"], (int) s["fretNumber"],
                                     s.hasProperty ("fingerNumber") ? std::optional<int> ((int) s["fingerNumber"]) : std::nullopt });
    return f;
}

juce::var FncFingering::toJson() const
{
    auto result = fingeringObject ({ { "chordName", chordName } });
    if (bassNote)
        result.getDynamicObject()->setProperty ("bassNote", fingeringObject ({ { "text", bassNote->text }, { "fretNumber", bassNote->fretNumber } }));
    juce::Array<juce::var> modes, spotList;
    for (const auto& [stringNumber, mode] : stringModes)
        modes.add (fingeringObject ({ { "stringNumber", stringNumber }, { "stringMode", fingeringModeText (mode) } }));
    for (const auto& spot : spots)
    {
        auto s = fingeringObject ({ { "fretNumber", spot.fretNumber }, { "stringNumber", spot.stringNumber } });
        if (spot.fingerNumber)
            s.getDynamicObject()->setProperty ("fingerNumber", *spot.fingerNumber);
        spotList.add (s);
    }
    // Both arrays are written even when empty, since fromJson goes on to the spots only after
    // finding stringModes to be an array.
    result.getDynamicObject()->setProperty ("stringModes", modes);
    result.getDynamicObject()->setProperty ("spots", spotList);
    return result;
}

juce::String FncFingering::toJsonString() const
{
    return juce::JSON::toString (toJson(), false, 15);
}
} // namespace fnc
