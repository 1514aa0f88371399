#include "hostsim/members/ApplicationObject.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/session/HostSession.h"

namespace hostsim
{
std::vector<Value> ApplicationObject::iterate (const juce::String& typeWord, Interpreter& interp)
{
    if (typeWord.isNotEmpty() && ! typeWord.equalsIgnoreCase ("Score"))
        return HostObject::iterate (typeWord, interp);
    std::vector<Value> scores;
    for (auto& s : interp.host().openScoreObjects())
        scores.emplace_back (s);
    return scores;
}
} // namespace hostsim
