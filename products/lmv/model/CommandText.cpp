#include "products/lmv/model/CommandText.h"

#include "products/lmv/model/TextNumbers.h"
#include "ui/MidiNames.h"

namespace lmv
{
namespace
{
/** The number between two indexes; nothing (0) when the end is missing (-1). Read in place: a
    score has a command text for every controller point and phantom note. */
int intBetween (const juce::String& text, int start, int end)
{
    return end < start ? 0 : textnum::atoiLike (text.getCharPointer() + start, text.getCharPointer() + end);
}
} // namespace

std::optional<CommandText> CommandText::parse (const juce::String& text, bool highResolutionPitchBend)
{
    const int comma = text.indexOfChar (',');
    CommandText command;
    int letter = -1;
    if ((letter = text.indexOfChar ('C')) >= 0)
        // Controller codes are 8-bit, as the wings read them (300 gives 44, 255 gives -1).
        command.code = comma < letter ? 0 : (int) ui::parseControllerCode (text.getCharPointer() + (letter + 1), text.getCharPointer() + comma);
    else if ((letter = text.indexOfChar ('B')) >= 0)
        command.code = -2;
    else if ((letter = text.indexOfChar ('N')) >= 0)
    {
        command.kind = Kind::note;
        command.code = intBetween (text, letter + 1, comma);
    }
    else
        return std::nullopt;

    command.value = comma < 0 ? intBetween (text, 0, text.length()) : intBetween (text, comma + 1, text.length());
    if (command.kind == Kind::controller)
    {
        command.nodeType = letter == 2 && text.startsWith ("~-") ? 2 : 1;
        if (command.code == -2)
            command.value = parsePitchBendCommand (text, highResolutionPitchBend);
    }
    return command;
}

int parsePitchBendCommand (const juce::String& text, bool highResolution)
{
    const int b = text.indexOfChar ('B');
    if (b < 0)
        return highResolution ? 512 : 64;
    const int comma = text.indexOfChar (b, ',');
    if (! highResolution)
        return juce::jlimit (0, 127, comma < 0 ? 0 : intBetween (text, comma + 1, text.length()));
    if (comma < 0)
        return 512;
    const juce::int64 lsb = intBetween (text, b + 1, comma);
    const juce::int64 msb = intBetween (text, comma + 1, text.length());
    const juce::int64 wheel = msb * 128 + (lsb & 127);
    return (int) juce::jlimit<juce::int64> (0, 1023, (wheel - 8192) / 2 + 512);
}
} // namespace lmv
