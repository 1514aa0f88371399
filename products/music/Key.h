#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <string>

/** The two key-signature tables: tonic name to signed count of accidentals (sharps positive). */
struct KeySignatureMaps
{
    std::map<std::string, int> major;
    std::map<std::string, int> minor;
};

/** Built once; every count from -7 to 7 occurs exactly once in each table. */
const KeySignatureMaps& keySignatureMaps();

/** A key: tonic letter, accidental on the tonic and mode. Keys whose tonic is not an entry of
    their mode's table (G# major, Db minor, …) have no signature; the operations that need one
    answer empty for them. */
class Key
{
public:
    enum Accidental
    {
        natural = 0,
        sharp = 1,
        flat = 2
    };
    enum Mode
    {
        majorMode = 0,
        minorMode = 1
    };

    Key (int letter, int accidental, int mode);

    /** An empty name gives C major; the second character chooses the accidental. */
    static Key fromTonicName (const std::string& name, int mode);
    /** Counts outside -7..7 fold by enharmonic steps of twelve (8 gives Ab major). */
    static Key fromSignature (int count, int mode);
    /** "Eb_Major", "F#_Minor"; anything unreadable gives C major. */
    static Key fromString (const std::string& text);
    /** The key a host's key-signature text names, in the given mode: the tonic is read from the
        start of the text, which may go on ("Eb major", "F# minor"); an empty text gives C major.
        None when the text begins with no tonic ("Atonal", "F##") or the key has no signature. */
    static std::optional<Key> fromHostText (const juce::String& text, int mode);

    std::string toString() const;
    std::string getTonicName() const;
    bool isMajor() const { return mode != minorMode; }

    int getLetter() const { return letter; }
    int getMode() const { return mode; }

    std::optional<int> getSignatureAccidentals() const;
    /** +1 when the signature sharpens the letter, -1 when it flattens it, else 0. */
    std::optional<int> getLetterAlteration (const juce::String& letterName) const;
    std::optional<Key> sharpwardNeighbour() const;
    std::optional<Key> flatwardNeighbour() const;
    /** The key with the same signature and the other mode. */
    std::optional<Key> getRelative() const;

    static constexpr const char* sharpsOrder[7] { "F", "C", "G", "D", "A", "E", "B" };
    static constexpr const char* flatsOrder[7] { "B", "E", "A", "D", "G", "C", "F" };

    bool operator== (const Key&) const = default;

private:
    std::optional<Key> withSignatureOffset (int offset, int newMode) const;

    int letter = 'C';
    int accidental = natural;
    int mode = majorMode;
};
