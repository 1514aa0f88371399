#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
class HostMemberTable;
class Interpreter;
class ScriptObject;

/** The type words `for each Type x in container` is seen with, by container. Under strict mode any
    other word is refused: one the host has no type of always, a seen word in another letter case
    always, one not seen over that container unless the plug-in trusts the reading
    "Container.ForEach:Word". A lenient run keeps the
    stand-in's own reading: a bar-object type filters by Type (none match an unknown word), and
    over a score, a sparse array or the dynamic parts the word is ignored. An untyped loop passes
    only over a container the evidence shows one over; over another it is the reading
    "Container.ForEach:untyped", or refused where the stand-in has no reading for it. */
class LoopTypeWords
{
public:
    /** The readings a plug-in may trust, "Selection.ForEach:Staff" and the like. */
    static void registerIn (HostMemberTable& t);
    static void check (Interpreter& interp, const ScriptObject& container, const juce::String& typeWord);
};
} // namespace hostsim
