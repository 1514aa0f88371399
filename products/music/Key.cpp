/*
 * Converts between keys and signed accidental counts through two tables, one for major and one for
 * minor. Text or a count is turned into a key by the static functions, while the neighbouring and
 * relative keys come from looking up the count, shifting it and searching the table of the wanted
 * mode. A key can be built with a tonic its table lacks, so whatever needs the count returns an
 * optional that is empty for such a key.
 */
#include "products/music/Key.h"

#include <algorithm>

const KeySignatureMaps& keySignatureMaps()
{
    // Built on the first call and then shared, so the maps exist whenever another static object
    // asks for them.
    static const KeySignatureMaps maps {
        { { "C", 0 }, { "G", 1 }, { "D", 2 }, { "A", 3 }, { "E", 4 }, { "B", 5 }, { "F#", 6 }, { "C#", 7 },
          { "F", -1 }, { "Bb", -2 }, { "Eb", -3 }, { "Ab", -4 }, { "Db", -5 }, { "Gb", -6 }, { "Cb", -7 } },
        { { "A", 0 }, { "E", 1 }, { "B", 2 }, { "F#", 3 }, { "C#", 4 }, { "G#", 5 }, { "D#", 6 }, { "A#", 7 },
          { "D", -1 }, { "G", -2 }, { "C", -3 }, { "F", -4 }, { "Bb", -5 }, { "Eb", -6 }, { "Ab", -7 } }
    };
    return maps;
}

namespace
{
const std::map<std::string, int>& tableFor (int mode)
{
    return mode == Key::minorMode ? keySignatureMaps().minor : keySignatureMaps().major;
}

Key::Accidental accidentalMark (juce::juce_wchar c)
{
    if (c == '#' || c == 0x266f)
        return Key::sharp;
    if (c == 'b' || c == 0x266d)
        return Key::flat;
    return Key::natural;
}

/** Whether the tonic's name has ended: at the end of the text, at a separator, or where a mode
    word or its "m" begins; a further letter, digit or accidental means another name. */
bool endsTonic (juce::juce_wchar c)
{
    if (c == 'm' || c == 'M')
        return true;
    // The terminating zero is neither an accidental nor a letter or digit, so a bare "G" ends here
    // too, whereas the "t" of "Atonal" does not.
    return accidentalMark (c) == Key::natural && ! juce::CharacterFunctions::isLetterOrDigit (c);
}
} // namespace

Key::Key (int l, int a, int m) : letter (l), accidental (a), mode (m) {}

Key Key::fromTonicName (const std::string& name, int m)
{
    // The requested mode is ignored here: an empty name with minorMode still gives C major.
    if (name.empty())
        return { 'C', natural, majorMode };
    const auto second = name.size() > 1 ? name[1] : '\0';
    const auto acc = second == '#' ? sharp : second == 'b' ? flat : natural;
    // The cast to unsigned char keeps a byte above 127 from becoming a negative letter.
    return { (unsigned char) name[0], acc, m };
}

Key Key::fromSignature (int count, int m)
{
    // Brings a large count into -4..7 in one step: 8 loses 12 and gives -4, 19 gives 7, and 20
    // loses 24 and gives -4 again. The next test mirrors this, so -8 becomes 4.
    if (count > 7)
        count -= 12 * (1 + (count - 8) / 12);
    if (count < -7)
        count += 12 * (1 + (-8 - count) / 12);

    for (const auto& [name, entry] : tableFor (m))
        if (entry == count)
            return { (unsigned char) name[0], name.size() < 2 ? natural : name[1] == '#' ? sharp : flat, m };
    return { 'C', natural, m }; // unreachable: both tables hold every folded count
}

Key Key::fromString (const std::string& text)
{
    const auto underscore = text.find ('_');
    if (underscore == std::string::npos || underscore == 0)
        return { 'C', natural, majorMode };
    return fromTonicName (text.substr (0, underscore), text.substr (underscore + 1) == "Minor" ? minorMode : majorMode);
}

std::optional<Key> Key::fromHostText (const juce::String& text, int m)
{
    const auto trimmed = text.trimStart();
    if (trimmed.isEmpty())
        return fromTonicName ({}, m);
    const auto letter = trimmed[0];
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    const auto accidental = accidentalMark (trimmed[1]);
    // Index 2 is read only after an accidental was found at index 1, so it reaches the terminator
    // at the furthest.
    if (! endsTonic (trimmed[accidental == natural ? 1 : 2]))
        return std::nullopt;
    const Key key (letter, accidental, m);
    // Rejects well-formed tonics without a table entry, such as "Db" in minor.
    if (! key.getSignatureAccidentals())
        return std::nullopt;
    return key;
}

std::string Key::getTonicName() const
{
    std::string name (1, (char) letter);
    if (accidental == sharp)
        name += '#';
    else if (accidental == flat)
        name += 'b';
    return name;
}

std::string Key::toString() const
{
    return getTonicName() + (isMajor() ? "_Major" : "_Minor");
}

std::optional<int> Key::getSignatureAccidentals() const
{
    const auto& table = tableFor (mode);
    const auto found = table.find (getTonicName());
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> Key::getLetterAlteration (const juce::String& letterName) const
{
    const auto count = getSignatureAccidentals();
    if (! count)
        return std::nullopt;
    // The first n letters of the order are the altered ones: A major has count 3, so F, C and G
    // match and D does not.
    const auto matches = [&letterName] (const char* const* order, int n)
    { return std::any_of (order, order + std::min (n, 7), [&letterName] (const char* l) { return letterName == l; }); };
    if (*count > 0 && matches (sharpsOrder, *count))
        return 1;
    if (*count < 0 && matches (flatsOrder, -*count))
        return -1;
    return 0;
}

std::optional<Key> Key::withSignatureOffset (int offset, int newMode) const
{
    // The sum may leave -7..7, which fromSignature folds: one step sharpward from C# major is 8
    // and lands on Ab major.
    if (const auto count = getSignatureAccidentals())
        return fromSignature (*count + offset, newMode);
    return std::nullopt;
}

std::optional<Key> Key::sharpwardNeighbour() const
{
    return withSignatureOffset (1, mode);
}

std::optional<Key> Key::flatwardNeighbour() const
{
    return withSignatureOffset (-1, mode);
}

std::optional<Key> Key::getRelative() const
{
    return withSignatureOffset (0, mode == minorMode ? majorMode : minorMode);
}
