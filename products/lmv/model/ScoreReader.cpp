/*
 * Sorts the host's replies by shape and fills the score from them. A hit-point reply replaces only
 * the hit points, while a score frame first clears the old content and then reads header, bars,
 * tempo curve, hit points and staves, with the active region and metadata on a full read only. The
 * order matters: hit points are checked against the bars, and the staff reader is told which sound
 * set the header chose. Refusals and exceptions end in fail(), which stores and logs the message.
 */
#include "products/lmv/model/ScoreReader.h"

#include "products/lmv/model/Bar.h"
#include "products/lmv/model/HitPoint.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/model/HostScoreKeys.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ScoreMetaData.h"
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

bool isScoreFrame (const juce::var& object)
{
    return object[hostkey::soundSet].isString() || object[hostkey::barList].isArray();
}

bool isHitPointReply (const juce::var& object)
{
    // A score frame can carry a hit-point list too, so the list alone does not decide; a sound set
    // text rules the reply out here.
    return ! object[hostkey::soundSet].isString() && object[hostkey::hitPointList].isArray();
}

juce::String titleFromHost (const juce::String& hostTitle)
{
    // Unescaping comes first so that the suffix test sees the real text. "Song.SIB" becomes
    // "Song", as the four characters dropped are the dot and the three letters.
    const auto title = unescapeHostText (hostTitle);
    return title.endsWithIgnoreCase (".sib") ? title.dropLastCharacters (4) : title;
}

// "6/8" has its slash at index 1 and gives 6 and 8. No slash, nothing before it, or a part that is
// not above zero gives no meter.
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
    // Walking backwards keeps the indices still to be visited valid after a removal.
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
    // Both results describe the latest read only, so they are emptied before any check can return.
    lastError.clear();
    skippedParts.clear();
    if (! isObject (frame))
        return fail ("the host's reply is not an object; the score is unchanged");
    if (isHitPointReply (frame))
        return readHitPointReply (frame);
    if (! isScoreFrame (frame))
        return fail ("the host's reply is neither a score nor a hit-point list; the score is unchanged");
    // From here on the score may already be cleared or partly filled, so the messages below do not
    // promise an unchanged score as the earlier ones do.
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
    readBars (frame[hostkey::barList]);
    // A refresh skips this and the metadata below, because clearForRead left both in place for it.
    if (const auto region = frame[hostkey::activeRegion]; mode == fullRead && isObject (region))
        score.setActiveRegion (getInt (region, hostkey::barFrom), getInt (region, hostkey::barTo));
    if (const auto tempo = frame[hostkey::tempoCurve]; isObject (tempo))
        readTempoCurve (tempo, score);
    if (mode == fullRead)
        readScoreMetadata (frame[hostkey::scoreMetadata], score);
    readHitPoints (frame[hostkey::hitPointList]);

    // Created only after readHeader, because it takes the NotePerformer flag from the sound set. A
    // part it reports as skipped is recorded and logged, but does not make the read fail.
    StaffEntryReader staves (score, score.getSoundSet().isNotePerformer(), [this] (const juce::String& skipped)
    {
        skippedParts.add (skipped);
        juce::Logger::writeToLog ("Score reader: " + skipped);
    });
    forEachObject (frame[hostkey::staffList], [&staves] (const juce::var& entry) { staves.read (entry); });

    // Runs last, when the tree is complete; a read that threw does not get here.
    if (hooks.onFrameRead)
        hooks.onFrameRead (score);
}

void ScoreReader::clearForRead (unsigned mode)
{
    if (mode == fullRead)
    {
        score.clear();
        // Settings the next score does not store must not be carried over from this one.
        ScoreMetaData (score.getMetaData()).resetForAnotherScore();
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
    soundSet.setFromHost (getText (frame, hostkey::soundSet));
    // A transport supplied through the hooks takes precedence, and the score's own child is
    // created only when there is none.
    auto transport = hooks.transport.isValid() ? hooks.transport
                                               : score.getTree().getOrCreateChildWithName (sid::TRANSPORT, nullptr);
    transport.setProperty (sid::playLineDelayMillis, (int) soundSet.getTree().getProperty (sid::playLineDelayMillis, 0), nullptr);

    score.title = titleFromHost (getText (frame, hostkey::title));
    score.fileName = getText (frame, hostkey::fileName);
    // A frame without this object leaves the stored position untouched.
    if (const auto last = frame[hostkey::lastPoser]; isObject (last))
        score.setLastPoser ({ getInt (last, hostkey::bar), getInt (last, hostkey::pos) });
}

void ScoreReader::readBars (const juce::var& bars)
{
    forEachObject (bars, [this] (const juce::var& barObject)
    {
        const int barNumber = getInt (barObject, hostkey::barNumber);
        Bar bar (score.getOrCreateBar (barNumber));
        bar.setExtNumber (getInt (barObject, hostkey::externalBarNumber));
        score.setBarLength (barNumber, getInt (barObject, hostkey::length));
        // A meter text that cannot be read sets nothing on the bar, while its number and length
        // are still taken.
        if (const auto meter = meterFromHost (getText (barObject, hostkey::meter)))
            bar.setMeter (meter->numerator, meter->denominator);
    });
}

bool ScoreReader::readHitPointReply (const juce::var& reply)
{
    // read() has checked this already, but the method is public and can be called directly.
    if (! isObject (reply))
        return fail ("the host's hit-point reply is not an object; the hit points are unchanged");
    // Every check has to pass before readHitPoints, because that empties the list as its first
    // step.
    if (const auto refusal = hostReplyError (reply))
        return fail ("the host refused the request (" + *refusal + "); the hit points are unchanged");
    const auto list = reply[hostkey::hitPointList];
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
        const int barId = getInt (object, hostkey::bar);
        // The bars must already be in the score. For a reply that holds hit points alone, these
        // are the bars of an earlier frame.
        if (! score.findBar (barId).isValid())
            return;
        HitPoint hitPoint ((juce::ValueTree (sid::HITPOINT)));
        hitPoint.setId (getInt (object, hostkey::id));
        hitPoint.setPoser ({ barId, getInt (object, hostkey::position) });
        hitPoint.setTimeMillis (getInt (object, hostkey::time));
        hitPoint.setLabel (unescapeHostText (getText (object, hostkey::label)));
        // Added once all its values are set, so the list does not receive a half-filled hit point.
        hitPoints.add (hitPoint.getTree());
    });
}
} // namespace lmv
