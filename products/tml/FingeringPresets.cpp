/*
 * Turns preset text into two indexes of the same fingerings for each flute type, one by the note
 * name as written and one by MIDI pitch. load() picks the source from the preferences and hands
 * its text to parse(), which clears both indexes, cuts the text into lines and passes each to
 * parseLine() along with the flute type in force. Lookups only read the indexes, so they find
 * nothing until a text has been parsed.
 */
#include "products/tml/FingeringPresets.h"

#include "core/ShownText.h"
#include "platform/FileReading.h"
#include "products/music/Pitch.h"
#include "products/tml/FactoryPreset.h"

#include <cerrno>
#include <cstring>

namespace tml
{
FingeringPresets::FingeringPresets (juce::ValueTree preferencesTree) : preferences (std::move (preferencesTree)) {}

juce::String FingeringPresets::load()
{
    const auto path = preferences.getUserPresetFile();
    // The order matters: juce::File expects an absolute path, so that is tested before a File is
    // made from it.
    if (! preferences.isUserMode() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
    {
        parse (factoryPresetTables());
        return {};
    }
    juce::String text;
    const auto problem = readUserFile (juce::File (path), text);
    // Parsed after a failed read as well: the text is then still empty, which clears the
    // fingerings of an earlier load.
    parse (text);
    return problem;
}

juce::String FingeringPresets::readUserFile (const juce::File& file, juce::String& text)
{
    const auto name = "The preset file \"" + utils::shownPath (file.getFullPathName()) + "\"";
    juce::MemoryBlock data;
    switch (platform::readRegularFile (file, (size_t) maxFileBytes, data))
    {
        case platform::FileRead::read: break;
        // A pipe or a device would keep the read waiting for ever.
        case platform::FileRead::notRegular: return name + " is not a regular file.";
        case platform::FileRead::tooLarge:
            return name + " is larger than " + juce::String (maxFileBytes / (1024 * 1024)) + " MB, too large for a preset file.";
        case platform::FileRead::missing:
        case platform::FileRead::failed: return name + " could not be read: " + juce::String (std::strerror (errno)) + ".";
    }
    // This also accepts UTF-16 text that starts with a byte order mark.
    text = juce::String::createStringFromData (data.getData(), (int) data.getSize());
    return {};
}

void FingeringPresets::parse (const juce::String& text)
{
    sections.clear();
    pitchSections.clear();
    // Rows above the first heading count as six-hole rows.
    auto current = FluteType::SixHole;
    // LF, CR LF and a lone CR all end a line.
    auto start = text.getCharPointer();
    // The closing zero ends a line too, so a last line without a line break is still parsed. The
    // return then comes before p, already past the zero, is read again.
    for (auto p = start;;)
    {
        const auto end = p;
        const auto c = p.getAndAdvance();
        if (c != 0 && c != '\n' && c != '\r')
            continue;
        parseLine (juce::String (start, end), current);
        if (c == 0)
            return;
        if (c == '\r' && *p == '\n')
            ++p;
        start = p;
    }
}

void FingeringPresets::parseLine (const juce::String& rawLine, FluteType& current)
{
    const auto line = rawLine.trim();
    if (line.isEmpty() || line.startsWith ("//"))
        return;
    // Spaces inside the brackets do not matter, but case does: a heading other than "FiveHole"
    // selects the six-hole table.
    if (line.startsWithChar ('['))
        current = line.removeCharacters ("[] ") == "FiveHole" ? FluteType::FiveHole : FluteType::SixHole;
    const int equals = line.indexOfChar ('=');
    // A row has exactly one equals sign; a heading without one also ends here.
    if (equals < 0 || line.indexOfChar (equals + 1, '=') >= 0)
        return;
    const auto name = line.substring (0, equals).trim();
    // Symbols past the holes of a flute reach no diagram.
    const auto pattern = line.substring (equals + 1).removeCharacters (" ").substring (0, Fingering::holeCount);
    const auto fingering = Fingering::fromString (pattern);
    // A later row of the same name replaces the earlier one. A name that is no readable pitch is
    // still found by lookup(), but not by lookupPitch().
    sections[current][name] = fingering;
    if (const auto midi = midiOfNoteName (name))
        pitchSections[current][*midi] = fingering;
}

std::optional<int> FingeringPresets::midiOfNoteName (const juce::String& name)
{
    if (name.isEmpty() || ! juce::String ("ABCDEFG").containsChar (name[0]))
        return std::nullopt;
    int i = 1;
    // Takes up to two accidentals of the same kind: "G#4" stops at index 2 and leaves "4", while
    // "G#b4" leaves "b4", which the digit test refuses.
    while (i < name.length() && i <= 2 && (name[i] == '#' || name[i] == 'b') && name[i] == name[1])
        ++i;
    const auto octave = name.substring (i);
    const auto digits = octave.startsWithChar ('-') ? octave.substring (1) : octave;
    // A short octave keeps the number well inside the range of an int.
    if (digits.isEmpty() || digits.length() > 3 || ! digits.containsOnly ("0123456789"))
        return std::nullopt;
    return Pitch::fromString (name).getMidiNumber();
}

namespace
{
// Uses find() so that a lookup adds no empty entries, and returns a copy that stays valid when the
// store is filled again.
template <typename Name>
std::optional<Fingering> findIn (const std::map<FluteType, std::map<Name, Fingering>>& sections, FluteType type, const Name& name)
{
    const auto section = sections.find (type);
    if (section == sections.end())
        return std::nullopt;
    const auto entry = section->second.find (name);
    if (entry == section->second.end())
        return std::nullopt;
    return entry->second;
}
} // namespace

std::optional<Fingering> FingeringPresets::lookupPitch (FluteType type, int midi) const
{
    return findIn (pitchSections, type, midi);
}

std::optional<Fingering> FingeringPresets::lookup (FluteType type, const juce::String& noteName) const
{
    return findIn (sections, type, noteName);
}
} // namespace tml
