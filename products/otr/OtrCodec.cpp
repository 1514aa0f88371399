/*
 * Translates between the host's text and the tool's value trees. Coming in, a trigger payload is
 * split and its XML refills the score tree in place. Going out, one stem is looked up by id and
 * packed with the options. File names are worked out from the list at each call and not stored, so
 * a stem's name can change when those before it do.
 */
#include "products/otr/OtrCodec.h"

#include "core/JsonObject.h"
#include "core/XmlBounds.h"
#include "products/otr/OtrScoreState.h"
#include "products/otr/OtrState.h"

#include <set>

namespace otr
{
juce::String legalStemName (const juce::String& name)
{
    return juce::File::createLegalFileName (name);
}

juce::String makeStemName (const juce::String& hostName)
{
    juce::StringArray parts;
    // The split has to come before the name is made legal, since that step removes "|" as well.
    // "Horn 1|Tpt. 2" becomes "Horn-1_Tpt-2".
    parts.addTokens (hostName, "|", {});
    for (auto& part : parts)
        part = part.removeCharacters (".").replaceCharacter (' ', '-');
    return legalStemName (parts.joinIntoString ("_"));
}

TriggerPayload TriggerPayload::parse (const juce::String& payload)
{
    // Only the first bar divides, so later ones stay in the XML.
    const int bar = payload.indexOfChar ('|');
    if (bar < 0)
        return { {}, payload };
    return { payload.substring (0, bar), payload.substring (bar + 1) };
}

void applyTriggerPayload (juce::ValueTree& scoreState, const juce::String& payload)
{
    const auto parsed = TriggerPayload::parse (payload);
    juce::ValueTree stored;
    // The host's text: bounded before the parser, which recurses once per level.
    const auto* utf8 = parsed.stemListXml.toRawUTF8();
    // Text beyond the bounds and text that does not parse both leave the stored tree invalid, and
    // the score tree is then emptied all the same.
    if (const auto beyond = utils::xmlBeyondBounds ({ utf8, parsed.stemListXml.getNumBytesAsUTF8() }); beyond.isNotEmpty())
        juce::Logger::writeToLog ("The stem list the score holds was not read. " + beyond);
    else if (auto xml = juce::parseXML (parsed.stemListXml))
        stored = juce::ValueTree::fromXml (*xml);
    scoreState.removeAllChildren (nullptr);
    scoreState.removeAllProperties (nullptr);
    if (stored.isValid())
    {
        scoreState.copyPropertiesFrom (stored, nullptr);
        // A node has one parent at a time, so the children are copied and not moved out of the
        // tree being walked.
        for (const auto& child : stored)
            scoreState.appendChild (child.createCopy(), nullptr);
    }
    if (scoreState[OtrScoreState::exportFolder].toString().isEmpty())
        scoreState.setProperty (OtrScoreState::exportFolder, parsed.folder, nullptr);
}

juce::String stemFileName (const juce::ValueTree& scoreState, int stemId)
{
    std::set<juce::String> used;
    for (const auto& child : scoreState.getChildWithName (OtrScoreState::STEM_LIST))
    {
        const OtrScoreState::Stem stem (child);
        if (! child.hasType (OtrScoreState::STEM))
            continue;
        const auto legal = legalStemName (stem.getName());
        auto unique = legal;
        // The insert in the condition both tests a name and reserves it. "Hn", "hn", "Hn" give
        // "Hn", "hn (2)", "Hn (3)": the third finds "hn" and "hn (2)" taken. An empty name
        // reserves nothing.
        for (int number = 2; legal.isNotEmpty() && ! used.insert (unique.toLowerCase()).second; ++number)
            unique = legal + " (" + juce::String (number) + ")";
        if (stem.getId() == stemId)
            return unique;
    }
    return {};
}

juce::var makeExportPayload (const juce::ValueTree& scoreState, const juce::ValueTree& options, int stemId)
{
    juce::Array<juce::var> stems;
    if (const auto stem = OtrScoreState::findStem (scoreState, stemId); stem.isValid())
        stems.add (utils::jsonObject ({ { "id", stem.getId() }, { "name", stemFileName (scoreState, stemId) } }));
    return utils::jsonObject ({ { "exportFolder", scoreState[OtrScoreState::exportFolder].toString() },
                                { "stemList", stems },
                                { "sampleRate", OtrState::option (options, OtrState::sampleRate) },
                                { "bitDepth", OtrState::option (options, OtrState::bitDepth) },
                                { "bitRate", OtrState::option (options, OtrState::bitRate) },
                                { "audioFormat", OtrState::option (options, OtrState::audioFormat) } });
}
} // namespace otr
