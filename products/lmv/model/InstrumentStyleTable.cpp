/*
 * Finds the colour, icon and names with which a staff's instrument is shown. The constructor turns
 * a constant table into rows, with a fallback row in front, and the lookups then only read them.
 * Resolving goes from the most specific evidence to the least: exact type id, then the staff's
 * name, then the longest type id prefix, and last the fallback. Name and prefix searches score
 * every candidate row and keep the best one.
 */
#include "products/lmv/model/InstrumentStyleTable.h"

#include "products/lmv/model/InstrumentNameMatch.h"

namespace lmv
{
namespace
{
namespace family
{
// Colours are written as alpha, red, green and blue; the leading ff makes each of them opaque.
constexpr juce::uint32 wind = 0xff48c3ee, brass = 0xfffcd638, unpitched = 0xff39b54a, pitched = 0xffb7509e,
                       keyboard = 0xffee794b, strings = 0xffef4136, fretted = 0xff2ebfa5, singers = 0xffe8a0bf,
                       fallback = 0xffdd240b;
}

// Zero cannot mark a missing icon, because it is a real icon number used by the strings and violin
// rows.
constexpr int noIcon = -1;

struct Row
{
    // Null for a row that can be found only by name.
    const char* typeId;
    // Comma-joined aliases, so a single alias cannot contain a comma. Empty on the family rows,
    // which keeps them out of the name search.
    const char* names;
    juce::uint32 colour;
    int icon;
};

// Order matters where rows score alike, because the earlier one wins: "Cor Anglais" is an alias of
// two rows and resolves to the first. The short ids such as "instrument.wind" serve as family
// defaults for longer ids that have no row of their own.
constexpr Row rowData[] = {
    { "instrument.wind", "", family::wind, noIcon },
    { "instrument.brass", "", family::brass, 2 },
    { "instrument.unpitched", "", family::unpitched, noIcon },
    { "instrument.pitchedpercussion", "", family::pitched, noIcon },
    { "instrument.keyboard", "", family::keyboard, 1 },
    { "instrument.strings", "", family::strings, 0 },
    { "instrument.fretted", "", family::fretted, noIcon },
    { "instrument.singers", "", family::singers, 37 },
    { "instrument.wind.flute", "Flute", family::wind, 3 },
    { "instrument.wind.piccolo", "Piccolo", family::wind, 26 },
    { "instrument.wind.bassoon", "Bassoon", family::wind, 4 },
    { "instrument.wind.bassoon.contrabassoon", "Contrabassoon", family::wind, 5 },
    { "instrument.wind.clarinet", "Clarinet", family::wind, 18 },
    { "instrument.wind.clarinet.bass", "Bass Clarinet", family::wind, 19 },
    { "instrument.wind.oboe", "Oboe", family::wind, 20 },
    { "instrument.wind.coranglais", "Cor Anglais, English Horn", family::wind, 21 },
    { "instrument.wind.englishhorn", "English Horn, Cor Anglais", family::wind, 21 },
    { "instrument.wind.saxophone.soprano", "Soprano Saxophone", family::wind, 32 },
    { "instrument.wind.saxophone.alto", "Alto Saxophone", family::wind, 30 },
    { "instrument.wind.saxophone.tenor", "Tenor Saxophone", family::wind, 33 },
    { "instrument.wind.saxophone.bass", "Bass Saxophone", family::wind, 31 },
    { "instrument.wind.saxophone.baritone", "Baritone Saxophone", family::wind, 31 },
    { "instrument.brass.trumpet", "Trumpet", family::brass, 2 },
    { "instrument.brass.horn", "Horn, French Horn", family::brass, 6 },
    { "instrument.brass.trombone", "Trombone", family::brass, 7 },
    { "instrument.brass.tuba", "Tuba", family::brass, 8 },
    { "instrument.brass.euphonium", "Euphonium", family::brass, 25 },
    { "instrument.strings.violin", "Violin", family::strings, 0 },
    { "instrument.strings.viola", "Viola", family::strings, 9 },
    { "instrument.strings.violoncello", "Cello, Violoncello", family::strings, 10 },
    { "instrument.strings.contrabass", "Contrabass, Double Bass", family::strings, 11 },
    { "instrument.pitchedpercussion.harp", "Harp", family::pitched, 12 },
    { "instrument.pitchedpercussion.timpani", "Timpani", family::pitched, 22 },
    { "instrument.pitchedpercussion.antiquecymbals", "Antique Cymbals", family::pitched, 24 },
    { "instrument.pitchedpercussion.glockenspiel", "Glockenspiel", family::pitched, 27 },
    { "instrument.pitchedpercussion.bells.tubular", "Tubular Bells", family::pitched, 40 },
    { "instrument.keyboard.piano", "Piano", family::keyboard, 1 },
    { "instrument.unpitched.drums", "Drum Kit, Drums", family::unpitched, 23 },
    { "instrument.unpitched.drums.bass", "Bass Drum", family::unpitched, 35 },
    { "instrument.unpitched.drums.cymbal", "Cymbal", family::unpitched, 24 },
    { "instrument.unpitched.drums.snare", "Snare Drum", family::unpitched, 34 },
    { "instrument.unpitched.drums.side", "Side Drum", family::unpitched, 34 },
    { "instrument.unpitched.drums.tenor.marching", "Tenor Drum", family::unpitched, 29 },
    { "instrument.unpitched.drums.tenor.marching.quads", "Quads", family::unpitched, 29 },
    { nullptr, "Sus. Cymbal, Sus. Cym, Sus. Cymbals", family::unpitched, 36 },
    { "instrument.unpitched.triangle", "Triangle", family::unpitched, 39 },
    { "instrument.unpitched.whip", "Whip, Slap Sticks", family::unpitched, 38 },
    { "instrument.fretted.guitar.classical", "Classical Guitar", family::fretted, 13 },
    { "instrument.fretted.guitar.acoustic", "Acoustic Guitar", family::fretted, 28 },
    { "instrument.fretted.guitar.electric", "Electric Guitar", family::fretted, 14 },
    { "instrument.fretted.guitar.bass", "Bass Guitar", family::fretted, 17 },
};

InstrumentStyle makeRow (const Row& row)
{
    InstrumentStyle style;
    // A null pointer must not reach the String constructor's result as an empty id; the optional
    // stays unset and the id searches pass the row by.
    if (row.typeId != nullptr)
        style.typeIds = juce::String (row.typeId);
    style.colour = juce::Colour (row.colour);
    // Without an icon the optional stays empty, so users of the style never see the -1 marker.
    if (row.icon != noIcon)
        style.icon = row.icon;
    style.names = row.names;
    return style;
}

juce::StringArray typeIdsOf (const InstrumentStyle& row)
{
    // The alias splitter serves for ids too, as both are comma-joined. A row without ids gives an
    // empty list, which no id search can match.
    return row.typeIds.has_value() ? splitAliases (*row.typeIds) : juce::StringArray();
}

/** The longest alias of the row that matches the name as written or without its qualifiers; -1 when none. */
int nameScore (const InstrumentStyle& row, const juce::String& name)
{
    int score = -1;
    // Removing qualifiers lets a run match that they interrupt: "Bass 1 Clarinet" becomes "Bass
    // Clarinet".
    const auto stripped = stripInstrumentQualifiers (name);
    for (const auto& alias : splitAliases (row.names))
        if (nameMatchesAlias (alias, name) || nameMatchesAlias (alias, stripped))
            score = juce::jmax (score, alias.length());
    return score;
}
} // namespace

InstrumentStyleTable::InstrumentStyleTable()
{
    InstrumentStyle fallback;
    fallback.isFallback = true;
    fallback.colour = juce::Colour (family::fallback);
    // The fallback goes in first, which also guarantees that the table is never empty after
    // construction.
    rows.push_back (fallback);
    for (const auto& row : rowData)
        rows.push_back (makeRow (row));
}

const InstrumentStyle& InstrumentStyleTable::getFallback() const
{
    for (const auto& row : rows)
        if (row.isFallback)
            return row;
    // Valid because the constructor has put in at least one row. The returned reference lives only
    // as long as the table.
    return rows.front();
}

std::optional<InstrumentStyle> InstrumentStyleTable::findByTypeId (const juce::String& typeId) const
{
    for (const auto& row : rows)
        if (! row.isFallback && typeIdsOf (row).contains (typeId))
            return row;
    return std::nullopt;
}

// For "Bass Clarinet in Bb" the Clarinet row scores 8 and the Bass Clarinet row 13, so the latter
// is returned although it comes later in the table. The result is a copy, independent of the
// table.
std::optional<InstrumentStyle> InstrumentStyleTable::findByName (const juce::String& name) const
{
    if (name.trim().isEmpty())
        return std::nullopt;

    // Points into the rows, which do not change during the search; the row is copied on return.
    const InstrumentStyle* best = nullptr;
    int bestScore = -1;
    for (const auto& row : rows)
    {
        if (row.isFallback || row.names.isEmpty())
            continue;
        const int score = nameScore (row, name);
        // Strictly greater keeps the earlier row on a tie, and a row with no match scores -1 and
        // can never be chosen.
        if (score > bestScore)
        {
            best = &row;
            bestScore = score;
        }
    }
    return best != nullptr ? std::optional<InstrumentStyle> (*best) : std::nullopt;
}

std::optional<InstrumentStyle> InstrumentStyleTable::findByTypeIdPrefix (const juce::String& typeId) const
{
    const InstrumentStyle* best = nullptr;
    int bestScore = -1;
    for (const auto& row : rows)
    {
        if (row.isFallback)
            continue;
        for (const auto& piece : typeIdsOf (row))
        {
            // The number of dots measures how deep an id goes. For
            // "instrument.wind.clarinet.bass.x", the wind row scores 1, the clarinet row 2 and the
            // bass clarinet row 3, so the most detailed one wins.
            const int score = piece.retainCharacters (".").length();
            if (typeId.startsWith (piece) && score > bestScore)
            {
                best = &row;
                bestScore = score;
            }
        }
    }
    // An id outside all listed families gives no row, which leaves the choice to the caller.
    return best != nullptr ? std::optional<InstrumentStyle> (*best) : std::nullopt;
}

InstrumentStyle InstrumentStyleTable::resolve (const juce::String& instrumentType, const juce::String& name) const
{
    if (instrumentType.isNotEmpty())
        if (auto row = findByTypeId (instrumentType))
            return *row;
    // The name comes before the prefix because it can be more exact. With an id that is not
    // listed, such as "instrument.unpitched.drums.cymbal.x", and the name "Sus. Cymbal", the name
    // finds the row with icon 36, while the prefix would settle for the plain cymbal's icon 24.
    if (auto row = findByName (name))
        return *row;
    // Tried only now, since a family prefix matches broadly and would otherwise hide a good name
    // match.
    if (instrumentType.isNotEmpty())
        if (auto row = findByTypeIdPrefix (instrumentType))
            return *row;
    return getFallback();
}

InstrumentStyle InstrumentStyleTable::resolve (const Staff& staff) const
{
    return resolve (staff.getInstrumentType(), staff.getName());
}
} // namespace lmv
