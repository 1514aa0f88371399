/*
 * Defines the commands that create parts, add a preset ensemble, and remove, change or rename
 * instruments, along with the presets themselves. Validators check the arguments against the score
 * in the context and store resolved values, including display names, in the command. The describe
 * functions mostly word their line from those stored values. Removal is planned in
 * planInstrumentRemoval, which lists instruments from the bottom of the score upwards, and
 * describeRemoval turns that order round again for the reader.
 */
#include "products/nvk/commands/InstrumentCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/InstrumentTypes.h"
#include "products/nvk/commands/NamedRows.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <map>

namespace nvk
{
namespace
{
// Applies to the full and the short name separately, after cleaning, and is inclusive.
constexpr int maxInstrumentNameLength = 100;

// Lookup and offered choices both read the key column of ensemblePresets, so the model cannot be
// offered a preset that findPreset does not know.
const EnsemblePreset* findPreset (const juce::String& key) { return findNamedRow (ensemblePresets(), &EnsemblePreset::key, key); }
juce::StringArray presetKeys() { return rowNames (ensemblePresets(), &EnsemblePreset::key); }

// Repeats each id directly after itself, so flute and oboe give flute, flute, oboe, oboe. Players
// of the same instrument thus stay next to each other in the preset.
juce::StringArray twiceEach (std::initializer_list<const char*> ids)
{
    juce::StringArray list;
    for (auto* id : ids)
        list.add (id), list.add (id);
    return list;
}

juce::StringArray repeated (const char* id, int times)
{
    juce::StringArray list;
    for (int i = 0; i < times; ++i)
        list.add (id);
    return list;
}

// Appends the lists in the order given and keeps duplicates, which the presets need because each
// repeated id stands for one more instrument.
juce::StringArray joined (std::initializer_list<juce::StringArray> parts)
{
    juce::StringArray list;
    for (auto& part : parts)
        list.addArray (part);
    return list;
}

juce::var stringArray (const juce::StringArray& texts)
{
    // A var holds a list as an array of var, so the strings are wrapped one by one. Order and
    // duplicates are kept.
    juce::Array<juce::var> values;
    for (auto& text : texts)
        values.add (text);
    return values;
}

// Resolves the preset key into its list of instrument types and its display name. The context is
// not needed, because a preset does not depend on what the score already holds.
void validateAddEnsemble (const juce::var& args, juce::DynamicObject& out, juce::String& error)
{
    const auto key = args["preset"].toString();
    const auto* preset = findPreset (key);
    if (preset == nullptr)
    {
        error = "unknown ensemble " + quoted (key);
        return;
    }
    // Every id is looked up before anything is written, so one unknown type refuses the whole
    // ensemble instead of letting part of it through.
    for (auto& id : preset->styleIds)
        if (! isKnownInstrumentType (id))
        {
            error = "unknown instrument type " + quoted (id) + " in preset " + preset->key;
            return;
        }
    out.setProperty ("styleIds", stringArray (preset->styleIds));
    out.setProperty ("name", preset->name);
}

void validateChangeInstrument (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int staff = 0, bar = 0, pos = 0;
    juce::String styleId;
    // The order matters in one place: the bar must be known before the position can be checked
    // within it. The remaining checks follow, and the first failure supplies the error.
    if (! readStaffNum (args, "staffNum", context, staff, error) || ! requireBar (args, "bar", context, bar, error)
        || ! checkPositionInBar (args, "position", context, bar, pos, error) || ! checkInstrumentType (args, styleId, error))
        return;
    out.setProperty ("staffNum", staff);
    out.setProperty ("bar", bar);
    out.setProperty ("pos", pos);
    out.setProperty ("styleId", styleId);
    // The readable name is stored with the id so that the description can say "piccolo" without
    // another lookup.
    out.setProperty ("name", instrumentTypeName (styleId));
}

/** A name argument: null or absent leaves the name as it is, anything else is the new name. */
bool readNewName (const juce::var& args, const char* key, juce::String& name)
{
    const auto value = args[key];
    // Only null and absent mean unchanged. An empty string returns true and becomes the new name,
    // so the result flag must be kept apart from the text.
    if (value.isVoid() || value.isUndefined())
        return false;
    name = cleanText (value.toString());
    return true;
}

// Needs at least one of the two names. The staff may be any staff of the instrument, ossias
// included, and is mapped to the staff that the rename is applied to.
void validateRenameInstrument (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int staff = 0;
    if (! readStaffNum (args, "staffNum", context, staff, error))
        return;
    juce::String fullName, shortName;
    const bool setFull = readNewName (args, "fullName", fullName);
    const bool setShort = readNewName (args, "shortName", shortName);
    // A name that was not given is still empty here, so it cannot trip the length check below.
    if (! setFull && ! setShort)
        error = "give a fullName or a shortName";
    else if (fullName.length() > maxInstrumentNameLength || shortName.length() > maxInstrumentNameLength)
        error = "name is too long";
    // Tests the shared error string, not a local flag, so the caller must pass it in empty. Text
    // left from an earlier check would stop the command from being written.
    if (error.isNotEmpty())
        return;
    // An ossia given by the model is replaced by the instrument's first normal staff. The old name
    // is still read through the staff that was given.
    out.setProperty ("staffNum", firstNormalStaffOf (context, staff));
    out.setProperty ("oldName", instrumentLabel (context, staff));
    // The flags travel with the names because an empty name alone could mean either "leave it" or
    // "make it empty".
    out.setProperty ("setFull", setFull);
    out.setProperty ("fullName", fullName);
    out.setProperty ("setShort", setShort);
    out.setProperty ("shortName", shortName);
}

// Lists only the names that change. With both set for a flute it reads: Rename Flute to "Flute 1",
// short name "Fl. 1".
juce::String describeRename (const juce::var& command)
{
    juce::StringArray changes;
    if ((bool) command["setFull"])
        changes.add (quoted (command["fullName"].toString(), utils::shownLineLength));
    if ((bool) command["setShort"])
        changes.add ("short name " + quoted (command["shortName"].toString(), utils::shownLineLength));
    return "Rename " + command["oldName"].toString() + " to " + changes.joinIntoString (", ");
}

juce::String describeRemoval (const juce::var& command)
{
    juce::StringArray names;
    // The plan lists the lowest instrument first. Inserting each name at the front restores the
    // order from top to bottom that the user sees in the score.
    if (auto* list = command["names"].getArray())
        for (auto& name : *list)
            names.insert (0, "the whole " + name.toString());
    return "Delete " + names.joinIntoString (", ") + " and all " + (names.size() == 1 ? "its" : "their") + " music";
}

/** An instrument's name with its staves and ossias when it has more than one staff. */
juce::String removalName (const juce::String& name, int staves, int ossias)
{
    // A single staff needs no detail. A piano with three staves, one of them an ossia, becomes
    // "Piano (3 staves, including 1 ossia)", which shows the user how much will go.
    if (staves <= 1)
        return name;
    auto text = name + " (" + juce::String (staves) + " staves";
    if (ossias > 0)
        text << ", including " << ossias << (ossias == 1 ? " ossia" : " ossias");
    return text + ")";
}

// Accepts either every instrument or a list of staves. An empty list is an error only when all is
// false.
void validateCreateParts (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const bool all = (bool) args["all"];
    juce::Array<int> staves;
    // Runs before all is considered, so a staff number that fails the check refuses the command
    // even when parts for every instrument were asked for.
    if (! checkStaffExists (args, context, staves, error))
        return;
    if (! all && staves.isEmpty())
    {
        error = "no instruments specified";
        return;
    }
    out.setProperty ("all", all);
    out.setProperty ("staffNums", intArray (staves));
}

juce::String describeCreateParts (const juce::var& command, const juce::var& context)
{
    if ((bool) command["all"])
        return "Create parts for all instruments";
    juce::StringArray names;
    // Several staves can carry the same instrument label. Adding each label only once keeps a
    // piano given by two staves from being named twice.
    if (auto* staves = command["staffNums"].getArray())
        for (auto& staff : *staves)
            names.addIfNotAlreadyThere (instrumentLabel (context, readInt (staff).value_or (0)));
    return "Create parts for " + names.joinIntoString (", ");
}

} // namespace

const std::vector<EnsemblePreset>& ensemblePresets()
{
    // Each row holds the key the model uses, the name shown to the user and one type id per
    // instrument. Repeated ids are intended: the brass section has 4 + 3 + 2 + 2 = 11 instruments,
    // and the classical orchestra has 6 pairs plus 6 single entries, 18 in all. Every id must be
    // known to isKnownInstrumentType, or validateAddEnsemble refuses the preset.
    static const std::vector<EnsemblePreset> presets {
        { "stringQuartet", "string quartet",
          { "instrument.strings.violin.1", "instrument.strings.violin.2", "instrument.strings.viola", "instrument.strings.violoncello" } },
        { "stringOrchestra", "string orchestra",
          { "instrument.strings.violin.I", "instrument.strings.violin.ii", "instrument.strings.viola", "instrument.strings.violoncello",
            "instrument.strings.contrabass.double-bass" } },
        { "woodwindQuintet", "woodwind quintet",
          { "instrument.wind.flute", "instrument.wind.oboe", "instrument.wind.clarinet.bflat", "instrument.brass.horn.f",
            "instrument.wind.bassoon" } },
        { "brassQuintet", "brass quintet",
          { "instrument.brass.trumpet.bflat", "instrument.brass.trumpet.bflat", "instrument.brass.horn.f", "instrument.brass.trombone",
            "instrument.brass.tuba" } },
        { "woodwindSection", "woodwind section",
          twiceEach ({ "instrument.wind.flute", "instrument.wind.oboe", "instrument.wind.clarinet.bflat", "instrument.wind.bassoon" }) },
        { "brassSection", "brass section",
          joined ({ repeated ("instrument.brass.horn.f", 4), repeated ("instrument.brass.trumpet.bflat", 3),
                    repeated ("instrument.brass.trombone", 2), { "instrument.brass.trombone.bass", "instrument.brass.tuba" } }) },
        { "classicalOrchestra", "classical orchestra",
          joined ({ twiceEach ({ "instrument.wind.flute", "instrument.wind.oboe", "instrument.wind.clarinet.bflat", "instrument.wind.bassoon",
                                 "instrument.brass.horn.f", "instrument.brass.trumpet.bflat" }),
                    { "instrument.pitchedpercussion.timpani", "instrument.strings.violin.I", "instrument.strings.violin.ii",
                      "instrument.strings.viola", "instrument.strings.violoncello", "instrument.strings.contrabass.double-bass" } }) },
        { "satbChoir", "SATB choir",
          { "instrument.singers.soprano", "instrument.singers.alto", "instrument.singers.tenor", "instrument.singers.bass" } },
        { "pianoTrio", "piano trio", { "instrument.strings.violin.solo", "instrument.strings.violoncello", "instrument.keyboard.piano" } },
        { "saxophoneQuartet", "saxophone quartet",
          { "instrument.wind.saxophone.soprano", "instrument.wind.saxophone.alto", "instrument.wind.saxophone.tenor",
            "instrument.wind.saxophone.baritone" } },
        { "rhythmSection", "rhythm section",
          { "instrument.keyboard.piano", "instrument.fretted.guitar.electric.5lines", "instrument.fretted.guitar.bass.5lines",
            "instrument.unpitched.drums.drumset" } },
        { "percussionSection", "percussion section",
          { "instrument.pitchedpercussion.timpani.nokeysig", "instrument.pitchedpercussion.xylophone",
            "instrument.pitchedpercussion.glockenspiel", "instrument.unpitched.drums.snare", "instrument.unpitched.drums.bass",
            "instrument.unpitched.drums.cymbal" } },
    };
    return presets;
}

// Sets styleId even when it fails, because the error quotes it, so callers must go by the return
// value. The message names the search tool so that the model can find a valid id and try again.
bool checkInstrumentType (const juce::var& args, juce::String& styleId, juce::String& error)
{
    styleId = args["styleId"].toString().trim();
    if (isKnownInstrumentType (styleId))
        return true;
    error = "unknown instrument type " + quoted (styleId) + "; call searchInstrumentTypes to find the styleId";
    return false;
}

int firstNormalStaffOf (const juce::var& context, int staffNum)
{
    // Ossia staves are filtered out and the first of the rest is taken: if staff 3 is an ossia
    // above staff 4, either number gives 4. When nothing remains, the given number is returned
    // unchanged.
    const auto normal = nonOssiaStaffNums (instrumentStaves (context, staffNum));
    return normal.isEmpty() ? staffNum : normal.getFirst();
}

// Widens the given staves to whole instruments and writes two lists of equal order, one with staff
// ranges and one with display names. It fails on an empty list or when nothing would be left of
// the score, and out is then untouched.
bool planInstrumentRemoval (const juce::var& context, const juce::Array<int>& staffNums, juce::DynamicObject& out,
                            juce::String& error)
{
    if (staffNums.isEmpty())
    {
        error = "no instruments specified";
        return false;
    }
    // Each instrument's top staff with its bottom staff, in ascending order of the tops.
    std::map<int, int> bottoms;
    // Keyed by the top staff, so several staves of one instrument fall together: 3 and 4 of a
    // piano starting at 3 make one entry. A staff without a recorded top counts as its own. The 0
    // is a placeholder until the staff list has been read.
    for (auto staff : staffNums)
        bottoms.emplace (readInt (findStaff (context, staff)["instrumentTopStaffNum"]).value_or (staff), 0);
    // Goes through all staves of the score, not only the given ones, to find the highest staff
    // number that shares each top. This is how an instrument named by one staff is removed with
    // all of them.
    if (auto* list = context["staffList"].getArray())
        for (auto& entry : *list)
        {
            const auto top = readInt (entry["instrumentTopStaffNum"]).value_or (0);
            if (auto it = bottoms.find (top); it != bottoms.end())
                it->second = std::max (it->second, readInt (entry["staffNum"]).value_or (0));
        }
    juce::Array<juce::var> instruments, names;
    int removed = 0;
    // Walks from the highest staff number to the lowest. Deleting in this order leaves the numbers
    // of the instruments still to be deleted unchanged, since only staves further down move up.
    for (auto it = bottoms.rbegin(); it != bottoms.rend(); ++it)
    {
        const auto top = it->first;
        // If no list entry matched, the stored bottom is still 0. Taking the top instead keeps the
        // range at one staff or more.
        const auto bottom = std::max (top, it->second);
        // Both ends belong to the instrument, hence the + 1: staves 3 to 5 make three.
        const auto staves = bottom - top + 1;
        const auto all = instrumentStaves (context, top);
        // Counts ossias as the difference between all staves of the instrument and the normal
        // ones. The number is used only in the display name.
        const auto ossias = all.size() - nonOssiaStaffNums (all).size();
        const auto name = instrumentLabel (context, top);
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("topStaff", top);
        entry->setProperty ("bottomStaff", bottom);
        entry->setProperty ("staves", staves);
        entry->setProperty ("name", name);
        // The var shares ownership of the entry through its reference count, so the objects are
        // released on the failure path below as well.
        instruments.add (juce::var (entry));
        names.add (removalName (name, staves, ossias));
        removed += staves;
    }
    // At least one staff must remain. In a score of 5 staves, removing 4 is allowed and removing 5
    // is refused.
    if (removed >= staffCountOf (context))
    {
        error = "cannot remove every instrument of the score";
        return false;
    }
    out.setProperty ("instruments", instruments);
    out.setProperty ("names", names);
    return true;
}

// The model names instruments by their staves, as in the other commands here. The staff numbers
// are passed on as given, without being widened to whole instruments.
CommandSpec createParts()
{
    auto spec = makeCommandSpec ("createParts", "Create dynamic parts.",
                                 { "- createParts: all true for every instrument, otherwise staffNums of the instruments.",
                                   "\"make parts for the brass\" -> {all: false, staffNums: [horn, trumpet, trombone, tuba staves]}" },
                                 { boolParam ("all", "true = a part for every instrument; staffNums is then ignored."),
                                   intListParam ("staffNums", "Staves of the instruments that need a part when all is false.") });
    // None of the parameters is a bar.
    spec.usesBars = false;
    spec.validate = withoutBatch (validateCreateParts);
    spec.describe = describeCreateParts;
    return spec;
}

// The choices come from presetKeys, but the help text below spells out the contents of some
// presets by hand and must be updated when those rows change.
CommandSpec addEnsemble()
{
    auto spec = makeCommandSpec (
        "addEnsemble", "Add a standard group of instruments in the usual score order.",
        { "- addEnsemble for named groups (\"add a string quartet\", \"standard orchestra\", \"typical orchestral",
          "percussion section\" -> percussionSection). Do not list instruments and ask; call addEnsemble. A single-instrument",
          "section (\"four horns\") is addInstrument four times." },
        { enumParam ("preset", presetKeys(),
                     "classicalOrchestra = pairs of woodwinds, 2 horns, 2 trumpets, timpani, strings; rhythmSection = piano, electric "
                     "guitar, bass guitar, drum set; percussionSection = timpani, xylophone, glockenspiel, snare, bass drum, cymbals.") });
    spec.usesBars = false;
    spec.alwaysConfirm = true;
    // An adapter that drops the context and the accepted commands, which validateAddEnsemble does
    // not take.
    spec.validate = [] (const juce::var& args, const juce::var&, const AcceptedCommands&, juce::DynamicObject& out,
                        juce::String& error) { validateAddEnsemble (args, out, error); };
    spec.describe = [] (const juce::var& command, const juce::var&)
    { return "Add a " + command["name"].toString() + " (" + juce::String (command["styleIds"].size()) + " instruments)"; };
    return spec;
}

// The guidance separates this from removeStaff, because the plan always takes every staff of the
// instrument, even if only one was named.
CommandSpec removeInstrument()
{
    auto spec = makeCommandSpec (
        "removeInstrument", "Delete instruments (all their staves and music) from the score.",
        { "- removeInstrument deletes whole instruments with every staff (ossias included) and their music.",
          "Two instruments with the same name and one staff each are two instruments, not extra staves: \"the second viola\" /",
          "\"the extra viola staff\" -> removeInstrument on the later staff (label \"Viola (2)\"). After a validation error that",
          "says to use removeInstrument, retry in the same turn; do not ask. Never use removeInstrument for one staff of a",
          "multi-staff instrument or one ossia (that is removeStaff)." },
        { intListParam ("staffNums", "Any staff of each instrument to delete.") });
    spec.usesBars = false;
    // The command deletes music along with the staves, so it asks for confirmation every time.
    spec.alwaysConfirm = true;
    spec.validate = withoutBatch ([] (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
    {
        juce::Array<int> staves;
        // An empty list can get through this check, and planInstrumentRemoval then refuses it. Its
        // return value is not needed here because the error string carries the failure.
        if (checkStaffExists (args, context, staves, error))
            planInstrumentRemoval (context, staves, out, error);
    });
    spec.describe = [] (const juce::var& command, const juce::var&) { return describeRemoval (command); };
    return spec;
}

// The styleId has to come from searchInstrumentTypes, as the guidance shows, since
// checkInstrumentType refuses any id it does not know.
CommandSpec changeInstrument()
{
    auto spec = makeCommandSpec (
        "changeInstrument", "Add an instrument change (e.g. flute to piccolo) on a staff.",
        { "- changeInstrument: \"the flute changes to piccolo at bar 40\" -> searchInstrumentTypes \"piccolo\", then",
          "{staffNum: flute, bar: 40, position: null, styleId: \"instrument.wind.piccolo\"}." },
        { intParam ("staffNum", "Staff that changes instrument.", false), intParam ("bar", "Bar of the change.", false),
          positionParam ("position", "Quarter notes from the start of the bar. null = at the start."),
          stringParam ("styleId", "New instrument type identifier returned by searchInstrumentTypes.") });
    spec.validate = withoutBatch (validateChangeInstrument);
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        // Names the bar but not the position, so a change in the middle of a bar is described by
        // its bar alone.
        return "Change " + staffLabel (context, intField (command, "staffNum")) + " to " + command["name"].toString() + " at bar "
               + printedBarOf (context, intField (command, "bar"));
    };
    return spec;
}

CommandSpec renameInstrument()
{
    auto fullName = stringParam ("fullName", "New full name (first system). null = leave unchanged.");
    auto shortName = stringParam ("shortName", "New short name (later systems). null = leave unchanged.");
    // Set before the parameters are copied into the spec. It allows null in the schema, which
    // readNewName takes as "leave this name alone", so the model can change one name without
    // repeating the other.
    fullName.nullable = shortName.nullable = true;
    auto spec = makeCommandSpec (
        "renameInstrument", "Change the full and/or short name an instrument shows at the left of its staves.",
        { "- renameInstrument: \"call the flute Flute 1\" -> {staffNum: flute, fullName: \"Flute 1\", shortName: \"Fl. 1\"}." },
        { intParam ("staffNum", "Any staff of the instrument.", false), fullName, shortName });
    spec.usesBars = false;
    spec.validate = withoutBatch (validateRenameInstrument);
    spec.describe = [] (const juce::var& command, const juce::var&) { return describeRename (command); };
    return spec;
}
} // namespace nvk
