#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Lenient reading of host JSON: a key of the wrong type reads as 0, the empty text or false;
    null and missing are alike. */
namespace lmv::hostjson
{
/** A JSON object (an array is not one). */
bool isObject (const juce::var& value);
bool isAbsent (const juce::var& value);
/** Numbers as 32-bit ints (64-bit values truncated, doubles limited to the int range); else 0. */
int toInt (const juce::var& value);
/** Numbers as double; else 0. */
double toDouble (const juce::var& value);
/** Strings only; else the empty text. */
juce::String toText (const juce::var& value);
/** Booleans as they are, numbers as true when not 0; else false. */
bool toBool (const juce::var& value);

int getInt (const juce::var& object, const juce::Identifier& key);
double getDouble (const juce::var& object, const juce::Identifier& key);
juce::String getText (const juce::var& object, const juce::Identifier& key);
bool getBool (const juce::var& object, const juce::Identifier& key);

/** Calls visit for every element of an array value that is an object; nothing for a non-array. */
void forEachObject (const juce::var& list, const std::function<void (const juce::var&)>& visit);

/** A text the host escaped for its own string syntax (a backslash before each single quote) as the
    user wrote it. */
juce::String unescapeHostText (const juce::String& text);

/** The "error" text of a reply by which the host refused a request; empty for an accepted reply. */
std::optional<juce::String> hostReplyError (const juce::var& reply);

/** A JSON text or an object: the object, or void when the value is neither (trimmed empty text,
    unparsable text, or JSON that is not an object). */
juce::var objectFromTextOrObject (const juce::var& value);
} // namespace lmv::hostjson
