/*
 * Turns the flute tool's state into the arguments of its host requests and adds preset fingerings
 * to the host's list of notes. Both the transposition interval and the playable range are measured
 * from one fixed pitch, F#4. Most functions build new values, but attachFingerings writes into the
 * list it is given, which autoInsertApplyPayload then wraps.
 */
#include "products/tml/TmlCodec.h"

#include "core/JsonObject.h"
#include "products/music/Pitch.h"
#include "products/music/VarToInt.h"

namespace tml::codec
{
namespace
{
const Pitch& nakaiReference()
{
    // Built on the first call, so it does not depend on the start-up order of static objects
    // elsewhere.
    static const Pitch fSharp4 ("F#4");
    return fSharp4;
}
} // namespace

TransposeInterval computeTransposeInterval (const juce::String& keyText, Direction direction)
{
    auto key = Pitch::fromString (keyText);
    const int keyOctave = key.getOctave();
    // The octave is noted before it is overwritten. For "G5" the interval joins G4 and F#4, and
    // concertOctaves is 5 - 4 = 1. The direction swaps the interval's ends but leaves
    // concertOctaves as it is.
    key.setOctave (4);
    const auto interval = direction == Direction::NakaiTab ? Interval::between (key, nakaiReference())
                                                           : Interval::between (nakaiReference(), key);
    return { interval, keyOctave - 4 };
}

juce::var getPlayableNotesInfo()
{
    // F#4 is MIDI 66 and a major tenth is 16 semitones, so the range is 66 to 82, with 67 marked
    // uncomfortable.
    const int lowest = nakaiReference().getMidiNumber();
    Interval tenth (10);
    tenth.setQuality (Interval::Maj);
    const int highest = nakaiReference().transposed (tenth).getMidiNumber();
    return utils::jsonObject ({ { "lowestPitch", lowest },
                                { "highestPitch", highest },
                                { "uncomfortablePitches", juce::Array<juce::var> { lowest + 1 } } });
}

juce::var transposePayload (const TmlState& state)
{
    const auto key = state.getFluteKey();
    const auto direction = state.getDirection();
    const auto transposition = computeTransposeInterval (key, direction);
    return utils::jsonObject ({
        { "fluteKey", key },
        { "intoNewPart", state.getIntoNewPart() },
        { "newPartPlace", placementToString (state.getNewPartPlace()) },
        { "newPartSize", staffSizeToString (state.getNewPartSize()) },
        { "direction", directionToString (direction) },
        { "playableNotesInfo", getPlayableNotesInfo() },
        { "transposeInterval", utils::jsonObject ({ { "degree", transposition.interval.getSteps() },
                                                    { "type", transposition.interval.getHostQualityCode() } }) },
        { "concertOctaves", transposition.concertOctaves },
    });
}

juce::var insertDiagramPayload (const TmlState& state)
{
    return utils::jsonObject ({ { "fingering", state.getFingering().toString() },
                                { "fluteType", fluteTypeToString (state.getFluteType()) } });
}

juce::StringArray attachFingerings (const FingeringPresets& presets, FluteType type, const juce::var& reply)
{
    // The reply is const, but a var holds its objects by reference, so the caller sees the
    // fingerings set below.
    juce::StringArray missing;
    if (const auto* notes = reply.getArray())
        for (const auto& note : *notes)
            if (auto* object = note.getDynamicObject())
            {
                const auto name = object->getProperty ("nameOct").toString();
                const auto pitch = object->getProperty ("pitch");
                // A pitch without an entry is not tried again by name.
                const auto fingering = pitch.isInt() || pitch.isInt64() || pitch.isDouble() ? presets.lookupPitch (type, music::varToInt (pitch))
                                                                                            : presets.lookup (type, name);
                if (fingering)
                    object->setProperty ("fingering", fingering->toString());
                else
                    missing.addIfNotAlreadyThere (name);
            }
    return missing;
}

juce::var autoInsertApplyPayload (FluteType type, const juce::var& fingerings)
{
    return utils::jsonObject ({ { "fluteType", fluteTypeToString (type) }, { "fingerings", fingerings } });
}
} // namespace tml::codec
