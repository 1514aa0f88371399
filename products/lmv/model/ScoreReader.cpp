#include "products/lmv/model/ScoreReader.h"

#include "products/lmv/model/Bar.h"
#include "products/lmv/model/HitPoint.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ScoreMetadataJson.h"
#include "products/lmv/model/StaffEntryReader.h"
#include "products/lmv/model/TempoCurveJson.h"
#include "products/lmv/model/TextNumbers.h"
#include "products/lmv/model/Track.h"

namespace lmv
{
namespace
{
using namespace hostjson;

namespace key
{
const juce::Identifier soundSet { "soundSet" }, hitPointList { "hitPointList" }, barList { "barList" },
    title { "title" }, fileName { "fileName" }, lastPoser { "lastPoser" }, bar { "bar" }, pos { "pos" },
    barNumber { "barNumber" }, externalBarNumber { "externalBarNumber" }, meter { "meter" }, length { "length" },
    activeRegion { "activeRegion" }, barFrom { "barFrom" }, barTo { "barTo" }, tempoCurve { "tempoCurve" },
    scoreMetadata { "scoreMetadata" }, staffList { "staffList" }, id { "id" }, position { "position" },
    time { "time" }, label { "label" };
}

bool isScoreFrame (const juce::var& object)
{
    return object[key::soundSet].isString() || object[key::barList].isArray();
}

bool isHitPointReply (const juce::var& object)
{
    return ! object[key::soundSet].isString() && object[key::hitPointList].isArray();
}

juce::String titleFromHost (const juce::String& hostTitle)
{
    const auto title = unescapeHostText (hostTitle);
    return title.endsWithIgnoreCase (".sib") ? title.dropLastCharacters (4) : title;
}

std::optional<Meter> meterFromHost (const juce::String& text)
{
    const int slash = text.indexOfChar ('/');
    if (slash <= 0)
        return std::nullopt;
    const Meter meter { textnum::atoiLike (text.substring (0, slash)), textnum::atoiLike (text.substring (slash + 1)) };
    if (meter.numerator <= 0 || meter.denominator <= 0)
        return std::nullopt;
    return meter;
}

void removeStaffTracks (Score& score)
{
    auto list = score.getTrackList();
    for (int i = list.getNumChildren(); --i >= 0;)
        if (! Track (list.getChild (i)).isAudio())
            list.removeChild (i, nullptr);
}
} // namespace

ScoreReader::ScoreReader (Score& scoreToFill, Hooks hooksToUse) : score (scoreToFill), hooks (std::move (hooksToUse))
{
}

bool ScoreReader::fail (const juce::String& message)
{
    lastError = message;
    juce::Logger::writeToLog ("Score reader: " + message);
    return false;
}

bool ScoreReader::read (juce::var frame, unsigned mode)
{
    lastError.clear();
    skippedParts.clear();
    if (! isObject (frame))
        return fail ("the host's reply is not an object; the score is unchanged");
    if (isHitPointReply (frame))
        return readHitPointReply (frame);
    if (! isScoreFrame (frame))
        return fail ("the host's reply is neither a score nor a hit-point list; the score is unchanged");
    try
    {
        readFrame (frame, mode);
    }
    catch (const std::exception& e)
    {
        return fail (juce::String ("reading the score stopped: ") + e.what());
    }
    catch (...)
    {
        return fail ("reading the score stopped on an unknown error");
    }
    return true;
}

void ScoreReader::readFrame (const juce::var& frame, unsigned mode)
{
    clearForRead (mode);
    readHeader (frame);
    readBars (frame[key::barList]);
    if (const auto region = frame[key::activeRegion]; mode == fullRead && isObject (region))
        score.setActiveRegion (getInt (region, key::barFrom), getInt (region, key::barTo));
    if (const auto tempo = frame[key::tempoCurve]; isObject (tempo))
        readTempoCurve (tempo, score);
    if (mode == fullRead)
        readScoreMetadata (frame[key::scoreMetadata], score);
    readHitPoints (frame[key::hitPointList]);

    StaffEntryReader staves (score, score.getSoundSet().isNotePerformer(), [this] (const juce::String& skipped)
    {
        skippedParts.add (skipped);
        juce::Logger::writeToLog ("Score reader: " + skipped);
    });
    forEachObject (frame[key::staffList], [&staves] (const juce::var& entry) { staves.read (entry); });

    if (hooks.onFrameRead)
        hooks.onFrameRead (score);
}

void ScoreReader::clearForRead (unsigned mode)
{
    if (mode == fullRead)
    {
        score.clear();
        return;
    }
    // A refresh does not re-read the metadata that carries the audio tracks, so they stay.
    score.getBarList().removeAllChildren (nullptr);
    removeStaffTracks (score);
    score.getTempoCurve().clearPoints();
    score.getHitPointList().clear();
}

void ScoreReader::readHeader (const juce::var& frame)
{
    auto soundSet = score.getSoundSet();
    soundSet.setFromHost (getText (frame, key::soundSet));
    auto transport = hooks.transport.isValid() ? hooks.transport
                                               : score.getTree().getOrCreateChildWithName (sid::TRANSPORT, nullptr);
    transport.setProperty (sid::playLineDelayMillis, (int) soundSet.getTree().getProperty (sid::playLineDelayMillis, 0), nullptr);

    score.title = titleFromHost (getText (frame, key::title));
    score.fileName = getText (frame, key::fileName);
    if (const auto last = frame[key::lastPoser]; isObject (last))
        score.setLastPoser ({ getInt (last, key::bar), getInt (last, key::pos) });
}

void ScoreReader::readBars (const juce::var& bars)
{
    forEachObject (bars, [this] (const juce::var& barObject)
    {
        const int barNumber = getInt (barObject, key::barNumber);
        Bar bar (score.getOrCreateBar (barNumber));
        bar.setExtNumber (getInt (barObject, key::externalBarNumber));
        score.setBarLength (barNumber, getInt (barObject, key::length));
        if (const auto meter = meterFromHost (getText (barObject, key::meter)))
            bar.setMeter (meter->numerator, meter->denominator);
    });
}

bool ScoreReader::readHitPointReply (const juce::var& reply)
{
    if (! isObject (reply))
        return fail ("the host's hit-point reply is not an object; the hit points are unchanged");
    if (const auto refusal = hostReplyError (reply))
        return fail ("the host refused the request (" + *refusal + "); the hit points are unchanged");
    const auto list = reply[key::hitPointList];
    if (! list.isArray())
        return fail ("the host's hit-point reply holds no list; the hit points are unchanged");
    readHitPoints (list);
    return true;
}

void ScoreReader::readHitPoints (const juce::var& list)
{
    auto hitPoints = score.getHitPointList();
    hitPoints.clear();
    forEachObject (list, [this, &hitPoints] (const juce::var& object)
    {
        const int barId = getInt (object, key::bar);
        if (! score.findBar (barId).isValid())
            return;
        HitPoint hitPoint ((juce::ValueTree (sid::HITPOINT)));
        hitPoint.setId (getInt (object, key::id));
        hitPoint.setPoser ({ barId, getInt (object, key::position) });
        hitPoint.setTimeMillis (getInt (object, key::time));
        hitPoint.setLabel (unescapeHostText (getText (object, key::label)));
        hitPoints.add (hitPoint.getTree());
    });
}
} // namespace lmv
