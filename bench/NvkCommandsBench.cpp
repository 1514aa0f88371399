// Assistant command layer: writing a large chat body as one-line JSON against juce::JSON::toString of
// the same value; validating a batch of fifty 1000-note commands against a deep copy of that batch;
// and validating batches of n commands that each place an instrument against the earlier ones
// (goal: linear, so the time per command stays flat as n grows; a batch past the cap is refused at
// once), against a deep copy of the same batch; and checking staff lists against a copy of the list.
// Run: build-release/bench/bench_NvkCommandsBench
#include <benchmark/benchmark.h>

#include "bench/WallTime.h"
#include "products/nvk/commands/AcceptedCommands.h"
#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/BatchValidation.h"
#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ScoreContext.h"
#include "products/nvk/commands/ScoreTexts.h"
#include "products/nvk/commands/SystemPrompt.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace
{
using ov::bench::millisecondsOf;

// Builds a JSON object from name and value pairs. The returned var holds the reference that keeps
// the new object alive; a name given twice keeps its last value.
juce::var object (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    auto* o = new juce::DynamicObject();
    for (auto& [name, value] : properties)
        o->setProperty (name, value);
    return o;
}

// The score that the chat body and the batch benchmarks share: 500 bars and 60 staves in 30
// two-staff instruments. The batch builders below rely on these numbers, so change them together.
juce::var largeContext()
{
    juce::Array<juce::var> printed, lengths, staves;
    for (int bar = 1; bar <= 500; ++bar)
    {
        // Printed numbers restart at bar 200: bar 199 prints "199", bar 200 prints "1" and bar 500
        // prints "301". Printed "1" to "199" therefore each name two bars.
        printed.add (juce::String (bar < 200 ? bar : bar - 199));
        lengths.add (bar % 7 == 0 ? 768 : 1024);
    }
    for (int staff = 1; staff <= 60; ++staff)
    {
        // Staves pair up under an odd top staff: 3 and 4 both get top 3, and (3 + 1) / 2 makes
        // them "Instrument 2".
        auto top = staff % 2 == 0 ? staff - 1 : staff;
        staves.add (object ({ { "staffNum", staff }, { "instrumentTopStaffNum", top },
                              { "fullInstrumentName", "Instrument " + juce::String ((top + 1) / 2) },
                              { "shortInstrumentName", "Ins." }, { "hasPart", staff % 3 == 0 },
                              { "kind", "normal" }, { "ossiaFromBar", 0 }, { "ossiaToBar", 0 } }));
    }
    auto context = object ({ { "success", true }, { "title", "Symphony" }, { "barCount", 500 },
                             { "printedBars", printed }, { "barLengths", lengths }, { "staffList", staves },
                             { "barlineGroups", juce::Array<juce::var> { object ({ { "fromStaffNum", 1 }, { "toStaffNum", 20 } }) } },
                             { "selection", object ({ { "isPassage", false } }) } });
    nvk::labelContext (context);
    return context;
}

// A request body with the system prompt, twelve alternating messages, the score context and the
// tool definitions. The quotes, line breaks and non-ASCII letter in the messages make a JSON
// writer do more than copy plain text.
juce::var chatBody()
{
    juce::Array<juce::var> messages { object ({ { "role", "system" }, { "content", nvk::getSystemPrompt() } }) };
    for (int i = 0; i < 12; ++i)
        messages.add (object ({ { "role", i % 2 == 0 ? "user" : "assistant" },
                                { "content", "Please transpose bars " + juce::String (i) + "-" + juce::String (i + 8)
                                             + " of the \"Flute\" up a third.\nThanks \xc3\xa9 " + juce::String (i * 0.125) } }));
    // The context is written as JSON first and then placed in the message as a string, so the
    // writer under test has to escape every quote in it again.
    messages.add (object ({ { "role", "user" },
                            { "content", "Score context:\n" + nvk::toJsonLine (nvk::buildPromptContext (largeContext())) } }));
    return object ({ { "model", "assistant" }, { "messages", messages }, { "tools", nvk::getToolDefinitions() } });
}

void BM_ChatBodyAgainstJuceWriter (benchmark::State& state)
{
    const auto body = chatBody();
    double oursMs = 0, juceMs = 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        // The second argument asks JUCE for one line as well, so both writers skip indentation.
        juceMs += millisecondsOf ([&] { benchmark::DoNotOptimize (juce::JSON::toString (body, true)); });
        // Counting the bytes is part of the timed step, a cost the JUCE side does not carry.
        // Storing the count outside the lambda also keeps the result in use.
        const double ms = millisecondsOf ([&] { bytes = nvk::toJsonLine (body).getNumBytesAsUTF8(); });
        oursMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["body_KB"] = (double) bytes / 1024.0;
    state.counters["ours_ms"] = oursMs / n;
    state.counters["juce_ms"] = juceMs / n;
    state.counters["ours_per_juce"] = oursMs / juceMs;
}

// A note command like the ones that write notes: every note's bar, position and pitches are checked.
nvk::CommandTable noteTable()
{
    nvk::CommandSpec spec;
    spec.name = "writeNotes";
    // The validator returns nothing, so a failure shows only in `error`. It stops at the first bad
    // note, and "notes" is set in `out` only once every note has passed.
    spec.validate = [] (const juce::var& args, const juce::var& context, const nvk::AcceptedCommands&,
                        juce::DynamicObject& out, juce::String& error)
    {
        juce::Array<juce::var> notes;
        // Neither this array nor "pitches" below is tested before it is dereferenced, so the table
        // needs commands shaped like those of largeBatch().
        for (auto& note : *args["notes"].getArray())
        {
            int bar = 0, ticks = 0;
            // The order matters: requireBar fills `bar`, which checkPositionInBar then needs. The
            // bar belongs to the command, not the note, yet it is looked up again for each note,
            // so that cost counts 1,000 times per command.
            if (! nvk::requireBar (args, "bar", context, bar, error)
                || ! nvk::checkPositionInBar (note, "position", context, bar, ticks, error))
                return;
            juce::Array<juce::var> pitches;
            for (auto& name : *note["pitches"].getArray())
            {
                // parsePitch fills both numbers, but only `midi` goes into the accepted notes.
                int midi = 0, diatonic = 0;
                if (! nvk::parsePitch (name.toString(), midi, diatonic))
                {
                    error = "bad pitch " + name.toString();
                    return;
                }
                pitches.add (midi);
            }
            notes.add (object ({ { "bar", bar }, { "ticks", ticks }, { "pitches", pitches } }));
        }
        out.setProperty ("notes", notes);
    };
    spec.describe = [] (const juce::var&, const juce::var&) { return juce::String ("Write notes."); };
    return { spec };
}

// Fifty commands of 1,000 notes with two pitches each, which makes 100,000 pitch names to parse.
juce::var largeBatch()
{
    static const char* names[] = { "C4", "Eb4", "G#3", "Bb5", "F#2", "A4" };
    juce::Array<juce::var> commands;
    for (int c = 0; c < 50; ++c)
    {
        juce::Array<juce::var> notes;
        // Positions cycle from 0 to 3.5 in steps of 0.5. The two pitch names are always different:
        // note 5 takes names[5] and names[7 % 6], "A4" and "Eb4".
        for (int i = 0; i < 1000; ++i)
            notes.add (object ({ { "position", (i % 8) * 0.5 },
                                 { "pitches", juce::Array<juce::var> { names[i % 6], names[(i + 2) % 6] } } }));
        // The bars are 1, 8, 15 and so on up to 344, inside the 500 of largeContext(). None is a
        // multiple of 7, so they all have the longer length, 1024, and the late positions are not
        // put into a 768 bar.
        commands.add (object ({ { "type", "writeNotes" }, { "barNumbering", "internal" }, { "bar", 1 + c * 7 }, { "notes", notes } }));
    }
    return commands;
}

void BM_ValidateFiftyNoteCommands (benchmark::State& state)
{
    const auto context = largeContext();
    const auto batch = largeBatch();
    const auto table = noteTable();
    double validateMs = 0, copyMs = 0;
    for (auto _ : state)
    {
        copyMs += millisecondsOf ([&] { benchmark::DoNotOptimize (batch.clone()); });
        const double ms = millisecondsOf ([&]
        {
            auto result = nvk::validateCommandBatch (batch, context, table);
            // A refused batch may end early and look fast, so it is reported as an error instead
            // of a time.
            if (! result.ok)
                state.SkipWithError (result.error.toRawUTF8());
        });
        validateMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["validate_ms"] = validateMs / n;
    state.counters["copy_ms"] = copyMs / n;
    state.counters["validate_per_copy"] = validateMs / copyMs;
}
/** n commands that each look at the order the earlier ones leave: moves cycle every instrument to
    the bottom in turn, additions go above the first instrument. */
juce::var instrumentBatch (const juce::String& type, int n)
{
    juce::Array<juce::var> commands;
    // Moves name the odd staves 1, 3, up to 59, the top staves of the 30 instruments, and command
    // 30 starts again at staff 1. Additions are all alike.
    for (int i = 0; i < n; ++i)
        commands.add (type == "moveInstrument"
                          ? object ({ { "type", type }, { "staffNum", 1 + 2 * (i % 30) }, { "where", "bottom" }, { "otherStaffNum", juce::var() } })
                          : object ({ { "type", type }, { "styleId", "instrument.wind.oboe" }, { "where", "above" }, { "otherStaffNum", 1 } }));
    return commands;
}

// Unlike the note benchmark, this one passes no command table and does not treat a refusal as an
// error: the outcome goes into the "accepted" counter, which has to be read along with the times.
void validateInstrumentBatch (benchmark::State& state, const juce::String& type)
{
    const auto context = largeContext();
    const auto batch = instrumentBatch (type, (int) state.range (0));
    double validateMs = 0, copyMs = 0;
    bool accepted = false;
    for (auto _ : state)
    {
        copyMs += millisecondsOf ([&] { benchmark::DoNotOptimize (batch.clone()); });
        const double ms = millisecondsOf ([&] { accepted = nvk::validateCommandBatch (batch, context).ok; });
        validateMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["accepted"] = accepted ? 1 : 0;
    state.counters["validate_ms"] = validateMs / n;
    // Total milliseconds become microseconds per iteration and per command: 6 ms over 3 iterations
    // of 100 commands gives 20. A refused batch is still divided by its full length, so its figure
    // is not a cost per checked command.
    state.counters["us_per_command"] = validateMs * 1000.0 / n / (double) state.range (0);
    state.counters["validate_per_copy"] = validateMs / copyMs;
}

/** A score of n staves; a staffNums list of `entries` entries cycling through them. */
std::pair<juce::var, juce::var> staffListCase (int staves, int entries)
{
    // Each staff is its own instrument. With as many entries as staves, each staff is listed once;
    // with more, the list wraps, so with 100 staves entry 100 is staff 1 again.
    juce::Array<juce::var> staffList, list;
    for (int i = 1; i <= staves; ++i)
        staffList.add (object ({ { "staffNum", i }, { "instrumentTopStaffNum", i }, { "fullInstrumentName", "Staff " + juce::String (i) } }));
    for (int i = 0; i < entries; ++i)
        list.add (1 + i % staves);
    return { object ({ { "staffList", staffList }, { "barCount", 1 } }), object ({ { "staffNums", list } }) };
}

/** Checking a staffNums list against a score of range(0) staves, against a deep copy of the list:
    each staff once (goal: linear, the ratio flat as the score grows), and the longest list a model
    reply carries (838,860 entries; goal: refused by its length at once). */
void checkStaffList (benchmark::State& state, bool longest)
{
    const auto staves = (int) state.range (0);
    const auto [context, args] = staffListCase (staves, longest ? 838'860 : staves);
    double checkMs = 0, copyMs = 0;
    for (auto _ : state)
    {
        // The init-capture is there because C++17 does not let a lambda capture a structured
        // binding directly. It copies only a reference to the shared object, before the timed call
        // begins; the deep copy is the clone() inside.
        copyMs += millisecondsOf ([&, a = args] { benchmark::DoNotOptimize (a.clone()); });
        // Fresh outputs for each iteration, so no staff numbers or error text carry over from the
        // one before.
        juce::Array<int> nums;
        juce::String error;
        const double ms = millisecondsOf ([&, c = context, a = args] { benchmark::DoNotOptimize (nvk::checkStaffExists (a, c, nums, error)); });
        checkMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["check_ms"] = checkMs / n;
    state.counters["copy_ms"] = copyMs / n;
    state.counters["check_per_copy"] = checkMs / copyMs;
}

void BM_EachStaffOnceAgainstCopy (benchmark::State& state) { checkStaffList (state, false); }
// Here the argument sets only the size of the score; the length of the list is fixed.
void BM_LongestStaffListAgainstCopy (benchmark::State& state) { checkStaffList (state, true); }

void BM_ValidateMoveInstrumentBatch (benchmark::State& state) { validateInstrumentBatch (state, "moveInstrument"); }
void BM_ValidateAddInstrumentBatch (benchmark::State& state) { validateInstrumentBatch (state, "addInstrument"); }
} // namespace

// At 25 commands no instrument moves twice; at 100 the cycle of 30 runs three times and ten
// commands more. Compare "us_per_command" between sizes only where "accepted" is 1.
BENCHMARK (BM_ValidateMoveInstrumentBatch)->UseManualTime()->Unit (benchmark::kMillisecond)->Arg (25)->Arg (100)->Arg (4000)->Iterations (3);
BENCHMARK (BM_ValidateAddInstrumentBatch)->UseManualTime()->Unit (benchmark::kMillisecond)->Arg (25)->Arg (100)->Arg (4000)->Iterations (3);
BENCHMARK (BM_ChatBodyAgainstJuceWriter)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (BM_ValidateFiftyNoteCommands)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
// The argument sets both the staves and the list entries, so a check that searched all staves for
// each entry would show a ratio growing about tenfold per step.
BENCHMARK (BM_EachStaffOnceAgainstCopy)->UseManualTime()->Unit (benchmark::kMillisecond)->Arg (100)->Arg (1000)->Arg (10000)->Iterations (3);
// With a single iteration the counters are one sample, not a mean.
BENCHMARK (BM_LongestStaffListAgainstCopy)->UseManualTime()->Unit (benchmark::kMillisecond)->Arg (100)->Iterations (1);
BENCHMARK_MAIN();
