#pragma once

#include "core/NamedIdentifier.h"
#include "products/music/Interval.h"
#include "products/music/Key.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace vrnt
{
enum TransposingMode
{
    keyMode = 0,
    intervalMode = 1
};

enum KnobKeyType
{
    majorKeyType = 0,
    minorKeyType = 1
};

/** Typed reads and writes of the key modulator's "STATE" tree; a cheap handle on the shared tree. */
class VrnState
{
public:
    explicit VrnState (juce::ValueTree stateTree) : tree (std::move (stateTree)) {}

    static constexpr utils::NamedIdentifier<"sourceKey"> sourceKey {};
    static constexpr utils::NamedIdentifier<"selectedKey"> selectedKey {};
    static constexpr utils::NamedIdentifier<"knobKeyType"> knobKeyType {};
    static constexpr utils::NamedIdentifier<"transposingMode"> transposingMode {};
    static constexpr utils::NamedIdentifier<"selectedInterval"> selectedInterval {};
    static constexpr utils::NamedIdentifier<"lastPressedInterval"> lastPressedInterval {};
    static constexpr utils::NamedIdentifier<"transposeWrittenSignatures"> transposeWrittenSignatures {};
    static constexpr utils::NamedIdentifier<"autoPlay"> autoPlay {};

    /** 1 for "Interval"; 0 for "Key", any other text or none. */
    int getTransposingMode() const;
    void setTransposingMode (int mode);
    /** 1 for "Minor"; 0 for "Major", any other text or none. */
    int getKnobKeyType() const;
    void setKnobKeyType (int type);

    /** "selectedInterval" as the host will carry it out; none when absent. */
    std::optional<Interval> getSelectedInterval() const;
    /** Writes the interval, made performable by the host, to "selectedInterval". */
    void setSelectedInterval (const Interval& interval);
    std::optional<Interval> getLastPressedInterval() const;
    Key getSourceKey() const { return Key::fromString (tree[sourceKey].toString().toStdString()); }
    Key getSelectedKey() const { return Key::fromString (tree[selectedKey].toString().toStdString()); }

    /** The host's codes name no diminished second, third, sixth or seventh: it reads them as minor,
        so such an interval is kept as the minor one it will really be. */
    static Interval asHostPerforms (Interval interval);

    juce::ValueTree tree;

private:
    std::optional<Interval> readInterval (const juce::Identifier& property) const;
};
} // namespace vrnt
