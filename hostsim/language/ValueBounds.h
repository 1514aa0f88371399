#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** The largest texts and containers a plug-in may make. The host's own limits are not known;
    these sit far above anything a score needs (the stand-in's score holds at most 100000 objects,
    and a text read from a file at most 256 MiB) and keep every length and index a whole number
    the language reads correctly. Going past one stops the plug-in with an error that names the
    operation; the line comes from the run. */
struct ValueBounds
{
    /** A text's size in bytes of UTF-8 (at least its number of characters). */
    static constexpr size_t maxTextBytes = size_t { 256 } << 20;
    /** Elements of an array (its Length, holes included) and entries of a dictionary. */
    static constexpr size_t maxElements = size_t { 1 } << 21;

    // `what` names the operation in the error; the checks run on every insertion, so it is a literal.
    /** Throws ScriptError when `what` would make a text of more than maxTextBytes; otherwise
        counts the bytes as made (see takeBytesMade). */
    static void checkTextBytes (size_t bytes, const char* what);
    /** Counts a new text of this size that needed no check. */
    static void noteBytesMade (size_t bytes);
    /** The bytes of text made on this thread since the last call. A few statements can make
        gigabytes: the interpreter looks at the call's memory once they pass a few megabytes. */
    static size_t takeBytesMade();
    /** What takeBytesMade would give, leaving it. */
    static size_t bytesMadeSoFar() { return bytesMade; }
    /** Throws ScriptError when `what` would make a container of more than maxElements. */
    static void checkElements (size_t count, const char* what);

private:
    static inline thread_local size_t bytesMade = 0;
};
} // namespace hostsim
