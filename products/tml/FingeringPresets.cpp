#include "products/tml/FingeringPresets.h"

#include "products/tml/FactoryPreset.h"

namespace tml
{
FingeringPresets::FingeringPresets (juce::ValueTree preferencesTree) : preferences (std::move (preferencesTree)) {}

juce::String FingeringPresets::chooseText() const
{
    const auto path = preferences.getUserPresetFile();
    if (preferences.isUserMode() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
        return juce::File (path).loadFileAsString();
    return factoryPresetTables();
}

void FingeringPresets::load()
{
    parse (chooseText());
}

void FingeringPresets::parse (const juce::String& text)
{
    sections.clear();
    auto current = FluteType::SixHole;
    // LF, CR LF and a lone CR all end a line.
    const auto lines = juce::StringArray::fromLines (text.replace ("\r\n", "\n").replaceCharacter ('\r', '\n'));
    for (const auto& line : lines)
        parseLine (line, current);
}

void FingeringPresets::parseLine (const juce::String& rawLine, FluteType& current)
{
    const auto line = rawLine.trim();
    if (line.isEmpty() || line.startsWith ("//"))
        return;
    if (line.startsWithChar ('['))
        current = line.removeCharacters ("[] ") == "FiveHole" ? FluteType::FiveHole : FluteType::SixHole;
    const int equals = line.indexOfChar ('=');
    if (equals < 0 || line.indexOfChar (equals + 1, '=') >= 0)
        return;
    const auto name = line.substring (0, equals).trim();
    const auto pattern = line.substring (equals + 1).removeCharacters (" ");
    sections[current][name] = Fingering::fromString (pattern);
}

std::optional<Fingering> FingeringPresets::lookup (FluteType type, const juce::String& noteName) const
{
    const auto section = sections.find (type);
    if (section == sections.end())
        return std::nullopt;
    const auto entry = section->second.find (noteName);
    if (entry == section->second.end())
        return std::nullopt;
    return entry->second;
}
} // namespace tml
