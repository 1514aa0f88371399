/*
 * Converts a FaultPlan to and from JSON through one shared list of names and fields, so writing
 * and reading agree on every name; reading stops at the first property it cannot accept.
 */
#include "hostsim/connect/FaultPlan.h"

namespace hostsim
{
namespace
{
// A field left out here is missing from toJson and refused as unknown by fromJson. fn must take
// both bool and int references.
template <typename Fn>
void forEachField (FaultPlan& f, Fn&& fn)
{
    fn ("notListening", f.notListening);
    fn ("acceptNeverAnswer", f.acceptNeverAnswer);
    fn ("resetAfterMessages", f.resetAfterMessages);
    fn ("noIntroReply", f.noIntroReply);
    fn ("introWithoutToken", f.introWithoutToken);
    fn ("replyDelayMs", f.replyDelayMs);
    fn ("dropReplyEvery", f.dropReplyEvery);
    fn ("replyIdZero", f.replyIdZero);
    fn ("nonJsonBeforeReply", f.nonJsonBeforeReply);
    fn ("closeCode", f.closeCode);
    fn ("closeAfterMessages", f.closeAfterMessages);
}
} // namespace

juce::var FaultPlan::toJson() const
{
    auto* o = new juce::DynamicObject();
    // forEachField needs a mutable plan, which a const method cannot pass as *this.
    auto copy = *this;
    forEachField (copy, [o] (const char* name, auto& field) { o->setProperty (name, field); });
    return juce::var (o);
}

bool FaultPlan::fromJson (const juce::var& json, FaultPlan& into, juce::String& error)
{
    auto* o = json.getDynamicObject();
    if (o == nullptr)
    {
        error = "faults must be a JSON object";
        return false;
    }
    // Starting from defaults, {"closeCode":1000} gives closeAfterMessages 0, whatever into held
    // before.
    FaultPlan plan;
    for (auto& property : o->getProperties())
    {
        const auto& key = property.name;
        const auto& value = property.value;
        bool known = false, fits = false;
        forEachField (plan, [&] (const char* name, auto& field)
        {
            if (key.toString() != name)
                return;
            known = true;
            if constexpr (std::is_same_v<std::decay_t<decltype (field)>, bool>)
            {
                fits = value.isBool();
                if (fits)
                    field = static_cast<bool> (value);
            }
            else
            {
                // Booleans and doubles are refused, even whole ones: 2 fits, 2.0 and -1 do not.
                fits = (value.isInt() || value.isInt64()) && static_cast<int> (value) >= 0;
                if (fits)
                    field = static_cast<int> (value);
            }
        });
        if (! known || ! fits)
        {
            error = "fault '" + key.toString() + "' is " + (known ? "not of the right kind" : "unknown");
            return false;
        }
    }
    // Assigned only after every property fitted, so a failure leaves into unchanged.
    into = plan;
    return true;
}
} // namespace hostsim
