/*
 * Turns a layout tree into tag text or host JSON, and reads either back. The text uses short keys,
 * the host form long ones plus values derived from the accidental type. Both writers read through
 * SignatureSlot, which supplies defaults for absent properties. Reading builds a detached tree,
 * which the caller then copies from or adopts.
 */
#include "products/hvr/SignatureForms.h"

#include "core/JsonObject.h"
#include "products/hvr/AccidentalGlyphs.h"
#include "products/hvr/Dys.h"
#include "products/hvr/HvrIds.h"
#include "products/hvr/HvrState.h"
#include "products/hvr/SignatureSlot.h"

namespace hvr
{
namespace
{
juce::String oneLine (const juce::var& v)
{
    // The true keeps the value on one line; a break inside it would split a slot's tag line.
    return juce::JSON::toString (v, true, 15);
}

/** The slot list, or an invalid tree when the layout has none. */
juce::ValueTree slotsIn (const juce::ValueTree& layout)
{
    // Plain lookups are used because layoutSlots would add missing nodes to a tree that is only
    // being read. Looking up a child of an invalid tree gives another invalid tree, which has no
    // children.
    return layout.getChildWithName (ids::SIGNATURE).getChildWithName (ids::SLOT_LIST);
}
} // namespace

juce::StringArray signatureToText (const juce::ValueTree& layout)
{
    juce::StringArray lines { "{\"signature\":[" };
    const auto slots = slotsIn (layout);
    for (int i = 0; i < slots.getNumChildren(); ++i)
    {
        const SignatureSlot slot (slots.getChild (i));
        // Width and left margin are not part of the tag, so a signature read back from it has 0
        // for both.
        const auto line = oneLine (utils::jsonObject ({ { "so", slot.getSortOrder() }, { "at", slot.getTypeText() }, { "pc", slot.getLetter() } }));
        // JSON allows no comma after the last element.
        lines.add (i + 1 < slots.getNumChildren() ? line + "," : line);
    }
    lines.add ("],\"dys\":" + oneLine (Dys::of (layout).toVar()) + "}");
    return lines;
}

juce::ValueTree signatureFromJson (const juce::var& json)
{
    juce::ValueTree signature (ids::SIGNATURE);
    // A handle into the signature, so slots appended to it end up in the returned tree.
    auto list = slotListOf (signature);
    juce::var slots = json;
    // The tag form holds a bare array, the host form an object with "slots"; "sl" wins when both
    // keys are there.
    if (json.isObject() && ! json.isArray()) // arrays count as objects too
        slots = json.hasProperty ("sl") ? json["sl"] : json["slots"];
    if (const auto* array = slots.getArray())
        for (const auto& object : *array)
            list.appendChild (SignatureSlot::fromJson (object).getTree(), nullptr);
    return signature;
}

juce::ValueTree layoutFromJson (const juce::var& json)
{
    juce::ValueTree layout (ids::SIGNATURE_LAYOUT);
    if (json.hasProperty ("signature"))
        layout.appendChild (signatureFromJson (json["signature"]), nullptr);
    if (json.hasProperty ("dys"))
        Dys::fromVar (json["dys"]).writeTo (layout);
    return layout;
}

juce::var signatureLayoutToJson (const juce::ValueTree& layout)
{
    juce::Array<juce::var> list;
    for (const auto& tree : slotsIn (layout))
    {
        const SignatureSlot slot (tree);
        // The symbol and the pitch offset follow from the type, and SignatureSlot::fromJson
        // ignores them when reading.
        list.add (utils::jsonObject ({ { "sortOrder", slot.getSortOrder() },
                                       { "accidentalType", slot.getTypeText() },
                                       { "sibeliusSymbolId", glyphFor (slot.getType()).hostSymbol },
                                       { "pitchClass", slot.getLetter() },
                                       { "milliSemitonesOffset", milliSemitoneOffset (slot.getType()) },
                                       { "width", slot.getWidth() },
                                       { "leftMargin", slot.getLeftMargin() } }));
    }
    return list;
}

juce::var layoutToJson (const juce::ValueTree& layout)
{
    return utils::jsonObject ({ { "signature", utils::jsonObject ({ { "slots", signatureLayoutToJson (layout) } }) },
                                { "dys", Dys::of (layout).toVar() } });
}
} // namespace hvr
