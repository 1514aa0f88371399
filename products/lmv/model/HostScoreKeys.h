#pragma once

#include <juce_core/juce_core.h>

/** The property names of the score JSON the host plug-in sends, read by the score and staff readers. */
namespace lmv::hostkey
{
inline const juce::Identifier soundSet { "soundSet" }, hitPointList { "hitPointList" }, barList { "barList" },
    title { "title" }, fileName { "fileName" }, lastPoser { "lastPoser" }, bar { "bar" }, pos { "pos" },
    barNumber { "barNumber" }, externalBarNumber { "externalBarNumber" }, meter { "meter" }, length { "length" },
    activeRegion { "activeRegion" }, barFrom { "barFrom" }, barTo { "barTo" }, tempoCurve { "tempoCurve" },
    scoreMetadata { "scoreMetadata" }, staffList { "staffList" }, id { "id" }, position { "position" },
    time { "time" }, label { "label" }, header { "header" }, staffNum { "staffNum" },
    fullName { "fullInstrumentName" }, shortName { "shortInstrumentName" }, styleId { "styleId" }, solo { "solo" },
    muteMode { "muteMode" }, staffMetadata { "staffMetadata" }, wingPairList { "wingPairList" },
    staffBarList { "staffBarList" }, commandNotesWings { "commandNotesWings" }, controlId { "controlId" },
    leftWing { "leftWing" }, rightWing { "rightWing" }, val { "val" }, ticksDist { "ticksDist" }, barNum { "barNum" },
    type { "type" }, potList { "potList" }, commandList { "commandList" }, potNum { "potNum" },
    duration { "duration" }, noteList { "noteList" }, pitch { "pitch" }, originalVelocity { "originalVelocity" },
    originalDuration { "originalDuration" }, originalDeltaSr { "originalDeltaSr" }, text { "text" }, vel { "vel" };
} // namespace lmv::hostkey
