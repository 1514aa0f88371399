/*
 * Holds the fixed table of instrument types and answers two questions about a style id: which row
 * it names and where it sorts in a score. Sorting tries the exact row first and then falls back on
 * the id's family prefix, so ids outside the table still get a sensible place. The table is
 * constant and shared, and lookups hand out pointers and references into it rather than copies. A
 * new row needs a unique id, because the lookup returns the first match, and a rank that fits its
 * family's range.
 */
#include "hostsim/score/InstrumentTypes.h"

namespace hostsim
{
namespace
{
// The rows name a clef for the top staff and one for the staves below. Types with a single staff
// repeat the same clef in both places, while the two-staff types, such as piano and harp, have
// treble above bass.
constexpr const char* clefTrebleOfType = "clef.treble";
constexpr const char* clefBassOfType = "clef.bass";
// Used by the viola's row alone.
constexpr const char* clefAltoOfType = "clef.alto";
// Goes with the rows of category 1, which also use no key signatures. The reverse does not hold:
// the timpani without key is pitched, category 0, and reads bass clef, so key signature use can't
// be worked out from the category for a known type.
constexpr const char* clefPercussionOfType = "clef.percussion";
// Used by the tenor voice, whose row has a transposition of 0; the octave is shown by the clef and
// not by the transposition fields. The double bass does the opposite, with a plain bass clef and
// -7 / -12.
constexpr const char* clefTenorVoiceOfType = "clef.treble.down.8";

// Family ranks leave room inside each family; the families follow the traditional score order.
const std::vector<SimInstrumentType> instrumentTypeRows {
    { "instrument.wind.piccolo", "Piccolo", "Picc.", 1, clefTrebleOfType, clefTrebleOfType, 7, 12, 0, true, 100 },
    { "instrument.wind.flute", "Flute", "Fl.", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 110 },
    { "instrument.wind.flute.alto", "Alto Flute", "A. Fl.", 1, clefTrebleOfType, clefTrebleOfType, -3, -5, 0, true, 115 },
    { "instrument.wind.recorder.descant", "Descant Recorder", "Rec.", 1, clefTrebleOfType, clefTrebleOfType, 7, 12, 0, true, 118 },
    { "instrument.wind.oboe", "Oboe", "Ob.", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 120 },
    { "instrument.wind.coranglais", "Cor Anglais", "C. A.", 1, clefTrebleOfType, clefTrebleOfType, -4, -7, 0, true, 125 },
    { "instrument.wind.clarinet.eflat", "Clarinet in Eb", "Cl.", 1, clefTrebleOfType, clefTrebleOfType, 2, 3, 0, true, 130 },
    { "instrument.wind.clarinet.bflat", "Clarinet in Bb", "Cl.", 1, clefTrebleOfType, clefTrebleOfType, -1, -2, 0, true, 132 },
    { "instrument.wind.clarinet.a", "Clarinet in A", "Cl.", 1, clefTrebleOfType, clefTrebleOfType, -2, -3, 0, true, 133 },
    { "instrument.wind.clarinet.bass.bflat", "Bass Clarinet in Bb", "B. Cl.", 1, clefTrebleOfType, clefTrebleOfType, -8, -14, 0, true, 135 },
    { "instrument.wind.bassoon", "Bassoon", "Bsn.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 140 },
    { "instrument.wind.bassoon.contrabassoon", "Contrabassoon", "Cbsn.", 1, clefBassOfType, clefBassOfType, -7, -12, 0, true, 145 },
    { "instrument.wind.saxophone.soprano", "Soprano Saxophone", "S. Sax.", 1, clefTrebleOfType, clefTrebleOfType, -1, -2, 0, true, 150 },
    { "instrument.wind.saxophone.alto", "Alto Saxophone", "A. Sax.", 1, clefTrebleOfType, clefTrebleOfType, -5, -9, 0, true, 152 },
    { "instrument.wind.saxophone.tenor", "Tenor Saxophone", "T. Sax.", 1, clefTrebleOfType, clefTrebleOfType, -8, -14, 0, true, 154 },
    { "instrument.wind.saxophone.baritone", "Baritone Saxophone", "Bar. Sax.", 1, clefTrebleOfType, clefTrebleOfType, -12, -21, 0, true, 156 },
    { "instrument.brass.horn.f", "Horn in F", "Hn.", 1, clefTrebleOfType, clefTrebleOfType, -4, -7, 0, true, 200 },
    { "instrument.brass.trumpet.bflat", "Trumpet in Bb", "Tpt.", 1, clefTrebleOfType, clefTrebleOfType, -1, -2, 0, true, 210 },
    { "instrument.brass.trumpet.c", "Trumpet in C", "Tpt.", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 211 },
    { "instrument.brass.cornet.bflat", "Cornet in Bb", "Cnt.", 1, clefTrebleOfType, clefTrebleOfType, -1, -2, 0, true, 215 },
    { "instrument.brass.flugelhorn", "Flugelhorn", "Flug.", 1, clefTrebleOfType, clefTrebleOfType, -1, -2, 0, true, 216 },
    { "instrument.brass.trombone", "Trombone", "Tbn.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 220 },
    { "instrument.brass.trombone.bass", "Bass Trombone", "B. Tbn.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 225 },
    { "instrument.brass.euphonium", "Euphonium", "Euph.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 230 },
    { "instrument.brass.tuba", "Tuba", "Tba.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 240 },
    { "instrument.pitchedpercussion.timpani.nokeysig", "Timpani [no key]", "Timp.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, false, 300 },
    { "instrument.pitchedpercussion.timpani", "Timpani [with key]", "Timp.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 301 },
    { "instrument.unpitched.drums.snare", "Snare Drum", "S. D.", 1, clefPercussionOfType, clefPercussionOfType, 0, 0, 1, false, 310 },
    { "instrument.unpitched.drums.bass", "Bass Drum", "B. D.", 1, clefPercussionOfType, clefPercussionOfType, 0, 0, 1, false, 311 },
    { "instrument.unpitched.drums.cymbal", "Cymbals", "Cym.", 1, clefPercussionOfType, clefPercussionOfType, 0, 0, 1, false, 312 },
    { "instrument.unpitched.drums.drumset", "Drum Set (Rock)", "D. S.", 1, clefPercussionOfType, clefPercussionOfType, 0, 0, 1, false, 315 },
    { "instrument.pitchedpercussion.glockenspiel", "Glockenspiel", "Glock.", 1, clefTrebleOfType, clefTrebleOfType, 14, 24, 0, true, 320 },
    { "instrument.pitchedpercussion.xylophone", "Xylophone", "Xyl.", 1, clefTrebleOfType, clefTrebleOfType, 7, 12, 0, true, 321 },
    { "instrument.pitchedpercussion.vibraphone", "Vibraphone", "Vib.", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 322 },
    { "instrument.pitchedpercussion.marimba", "Marimba", "Mar.", 2, clefTrebleOfType, clefBassOfType, 0, 0, 0, true, 323 },
    { "instrument.pitchedpercussion.bells.tubular", "Tubular Bells", "T. B.", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 324 },
    { "instrument.pitchedpercussion.harp", "Harp", "Hp.", 2, clefTrebleOfType, clefBassOfType, 0, 0, 0, true, 400 },
    { "instrument.keyboard.celesta", "Celesta", "Cel.", 2, clefTrebleOfType, clefBassOfType, 7, 12, 0, true, 410 },
    { "instrument.keyboard.harpsichord", "Harpsichord", "Hpd.", 2, clefTrebleOfType, clefBassOfType, 0, 0, 0, true, 415 },
    { "instrument.keyboard.piano", "Piano", "Pno.", 2, clefTrebleOfType, clefBassOfType, 0, 0, 0, true, 420 },
    { "instrument.keyboard.piano.electric", "Electric Piano", "E. Pno.", 2, clefTrebleOfType, clefBassOfType, 0, 0, 0, true, 421 },
    { "instrument.keyboard.organ.manuals", "Organ [manuals]", "Org.", 2, clefTrebleOfType, clefBassOfType, 0, 0, 0, true, 425 },
    { "instrument.keyboard.organ.pedals", "Organ [pedals]", "Ped.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 426 },
    { "instrument.keyboard.accordion", "Accordion", "Acc.", 2, clefTrebleOfType, clefBassOfType, 0, 0, 0, true, 430 },
    { "instrument.keyboard.synthesizer", "Synthesizer", "Synth.", 2, clefTrebleOfType, clefBassOfType, 0, 0, 0, true, 435 },
    { "instrument.singers.soprano", "Soprano", "S.", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 500 },
    { "instrument.singers.mezzo-soprano", "Mezzo-soprano", "Mz.", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 505 },
    { "instrument.singers.alto", "Alto", "A.", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 510 },
    { "instrument.singers.tenor", "Tenor", "T.", 1, clefTenorVoiceOfType, clefTenorVoiceOfType, 0, 0, 0, true, 520 },
    { "instrument.singers.baritone", "Baritone", "Bar.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 525 },
    { "instrument.singers.bass", "Bass", "B.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 530 },
    { "instrument.strings.violin.I", "Violin I", "Vln. I", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 600 },
    { "instrument.strings.violin.ii", "Violin II", "Vln. II", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 601 },
    { "instrument.strings.violin.1", "Violin 1", "Vln. 1", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 602 },
    { "instrument.strings.violin.2", "Violin 2", "Vln. 2", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 603 },
    // The ids the demo score and older fixtures give their violin and cello.
    { "instrument.strings.violin", "Violin", "Vln.", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 604 },
    { "instrument.strings.cello", "Cello", "Vc.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 621 },
    { "instrument.strings.viola", "Viola", "Vla.", 1, clefAltoOfType, clefAltoOfType, 0, 0, 0, true, 610 },
    { "instrument.strings.violoncello", "Violoncello", "Vc.", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 620 },
    { "instrument.strings.contrabass.double-bass", "Double Bass", "D.B.", 1, clefBassOfType, clefBassOfType, -7, -12, 0, true, 630 },
    { "instrument.other.trebleclef", "Treble Staff", "", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 900 },
    { "instrument.other.bassclef", "Bass Staff", "", 1, clefBassOfType, clefBassOfType, 0, 0, 0, true, 901 },
    { "instrument.other.none", "No Instrument", "", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 902 },
    { "instrument.other.none.barrests", "No Instrument (bar rests)", "", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 903 },
    { InstrumentTypes::hiddenStyleId, "No Instrument (hidden)", "", 1, clefTrebleOfType, clefTrebleOfType, 0, 0, 0, true, 904 },
};

// The fallback rank for ids that have a known family but no row. No prefix here is the start of
// another, so the order of the entries has no effect on the result.
struct FamilyRank
{
    // Ends with a dot, so only a whole part of the id matches: "instrument.wind.ocarina" belongs
    // to the wind family, "instrument.windmachine" would not.
    const char* prefix;
    // Lies near the top of the family's range. Wind rows run from 100 to 156, so 199 puts an
    // unknown wind type after them and before the horn at 200. Families may share a rank, as
    // pitched and unpitched percussion do at 399, so equal ranks are possible and a caller that
    // sorts must settle ties itself.
    int rank;
};

// Types outside the table sort after their family's known types.
const FamilyRank instrumentFamilyRanks[] = {
    { "instrument.wind.", 199 },     { "instrument.brass.", 299 },   { "instrument.pitchedpercussion.", 399 },
    { "instrument.unpitched.", 399 }, { "instrument.fretted.", 449 }, { "instrument.keyboard.", 449 },
    { "instrument.singers.", 599 },  { "instrument.strings.", 699 }, { "instrument.exotic.", 899 },
};
} // namespace

// Rows come in table order, which is not quite score order: the cello at 621 stands before the
// viola at 610. Sort by familyRank where the order matters. The vector is built during static
// initialisation, so it must not be used from the static initialisers of other source files.
const std::vector<SimInstrumentType>& InstrumentTypes::all() { return instrumentTypeRows; }

// A linear search for the whole id, with no prefix matching: "instrument.wind.clarinet" finds
// nothing although several clarinets begin that way. The pointer leads into the constant table, so
// it stays valid while the program runs and the caller must not delete it.
const SimInstrumentType* InstrumentTypes::find (const juce::String& styleId)
{
    for (auto& t : instrumentTypeRows)
        if (styleId == t.styleId) // style ids are case-sensitive ("violin.I", "violin.ii")
            return &t;
    // Callers rely on null as the sign of an unknown type: InstrumentQuery::ofStyle turns it into
    // nullopt, and familyRank goes on to the prefixes.
    return nullptr;
}

// Lower ranks stand higher in the score. "instrument.wind.flute" gives its row's 110, an unlisted
// "instrument.wind." id gives 199, and an id of no listed family gives 999.
int InstrumentTypes::familyRank (const juce::String& styleId)
{
    // The row must win over the prefix. The harp's id starts with "instrument.pitchedpercussion.",
    // yet its row puts it at 400, next to the keyboards, where the prefix alone would give 399.
    if (auto* t = find (styleId))
        return t->familyRank;
    for (auto& f : instrumentFamilyRanks)
        if (styleId.startsWith (f.prefix))
            return f.rank;
    // Above the table's highest rank, 904. Unlisted "instrument.other." ids end here too, since
    // that family has no prefix entry.
    return 999;
}
} // namespace hostsim
