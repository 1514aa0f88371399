#pragma once

#include "hostsim/members/HostObject.h"
#include "hostsim/score/InstrumentQuery.h"

namespace hostsim
{
/** An instrument type as a plug-in holds it: a value (types are the host's, not the score's), so
    two objects of one style id are the same type. */
class InstrumentTypeObject : public HostObject
{
public:
    explicit InstrumentTypeObject (SimInstrumentInForce typeData) : HostObject ("InstrumentType"), data (std::move (typeData)) {}

    bool sameAs (const ScriptObject& other) const override
    {
        auto* o = dynamic_cast<const InstrumentTypeObject*> (&other);
        return o != nullptr && o->data.styleId == data.styleId;
    }
    const SimInstrumentInForce& type() const { return data; }

private:
    SimInstrumentInForce data;
};
} // namespace hostsim
