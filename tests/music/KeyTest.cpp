/*
 * Checks how a key is built from an accidental count, a tonic name, its printed form or the host's
 * text, and what can then be asked of it: its signature, altered letters, neighbours and relative.
 * Counts are signed, with flats negative and sharps positive, and run from -7 to 7 in the table of
 * each mode. Input that does not fit ends in one of two ways: some readers fall back to C major,
 * while fromHostText and the queries return an empty optional.
 */
#include "products/music/Key.h"

#include <gtest/gtest.h>

namespace
{
// A count outside -7 to 7 moves by twelves until it is in range, because twelve fifths lead back
// to the same sounding key: 8 becomes -4 (Ab), 20 also ends at -4, and -19 becomes -7 (Cb). A
// count of 7 is still in range, so it keeps its sharp spelling.
TEST (Key, FromSignatureFoldsByEnharmonicTwelves)
{
    struct Case
    {
        int count, mode;
        const char* expected;
    };
    for (const auto& c : std::initializer_list<Case> {
             { 0, Key::minorMode, "A_Minor" },
             { -3, Key::majorMode, "Eb_Major" },
             { 7, Key::minorMode, "A#_Minor" },
             { 8, Key::majorMode, "Ab_Major" },
             { 9, Key::majorMode, "Eb_Major" },
             { 19, Key::majorMode, "C#_Major" },
             { 20, Key::majorMode, "Ab_Major" },
             { -8, Key::majorMode, "E_Major" },
             { -19, Key::majorMode, "Cb_Major" },
             { -20, Key::majorMode, "E_Major" },
             { 7, 5, "C#_Major" }, // any mode but minor reads the major table
         })
        EXPECT_EQ (Key::fromSignature (c.count, c.mode).toString(), c.expected) << c.count << " " << c.mode;
}

TEST (Key, EveryTableEntryRoundTripsThroughItsCount)
{
    for (const auto mode : { Key::majorMode, Key::minorMode })
    {
        const auto& table = mode == Key::minorMode ? keySignatureMaps().minor : keySignatureMaps().major;
        // Fifteen entries cover the counts -7 to 7. The assertion ends the test on a wrong size,
        // so an empty table cannot pass by looping zero times.
        ASSERT_EQ (table.size(), 15u);
        for (const auto& [tonic, count] : table)
        {
            // Two tonics sharing a count would fail here, since fromSignature can return only one
            // of them.
            const auto key = Key::fromSignature (count, mode);
            EXPECT_EQ (key.getTonicName(), tonic);
            EXPECT_EQ (key.getSignatureAccidentals(), count);
        }
    }
}

TEST (Key, TextReaders)
{
    struct Case
    {
        std::string text;
        int mode;
        // When false, fromString takes the mode from the text and the row's mode is not used.
        bool viaTonicName;
        const char* expected;
    };
    // fromTonicName ignores what follows the tonic, so "Ebm" stays major when major is passed.
    // fromString needs both a tonic and an underscore, else it gives C major; after that only the
    // exact word "Minor" makes a minor key, so "G_minor" reads as G major.
    for (const auto& c : std::initializer_list<Case> {
             { "", Key::minorMode, true, "C_Major" },
             { "Ebm", Key::majorMode, true, "Eb_Major" },
             { "Ex", Key::minorMode, true, "E_Minor" },
             { "F#", Key::minorMode, true, "F#_Minor" },
             { "G_Minor", 0, false, "G_Minor" },
             { "G_minor", 0, false, "G_Major" },
             { "Bb", 0, false, "C_Major" },
             { "_Minor", 0, false, "C_Major" },
             { "Bb_Minor_x", 0, false, "Bb_Major" },
             { "Db_Major", 0, false, "Db_Major" },
         })
    {
        const auto key = c.viaTonicName ? Key::fromTonicName (c.text, c.mode) : Key::fromString (c.text);
        EXPECT_EQ (key.toString(), c.expected) << c.text;
    }
    EXPECT_TRUE (Key::fromString ("A_Major").isMajor());
    EXPECT_FALSE (Key::fromString ("A_Minor").isMajor());
    EXPECT_EQ (Key ('F', Key::sharp, Key::minorMode), Key::fromString ("F#_Minor"));
}

// The host's key text may go on after the name; a text that begins with no tonic, or names a key
// without a signature, is no key.
TEST (Key, HostTextsAreReadByTheTonicAtTheirStart)
{
    // The tonic must not run on into a letter or digit, so "Atonal" and "C2" are refused, yet a
    // closing "m" as in "Bbm" is accepted. Empty text gives C major even with the minor flag.
    const struct
    {
        const char* text;
        int mode;
        const char* expected;
    } cases[] {
        { "Eb", Key::majorMode, "Eb_Major" },
        { "Eb major", Key::majorMode, "Eb_Major" },
        { "F# minor", Key::minorMode, "F#_Minor" },
        { "  B major", Key::majorMode, "B_Major" },
        { "Bbm", Key::minorMode, "Bb_Minor" },
        { "C_Major", Key::minorMode, "C_Minor" }, // the mode is the host's flag, not the text's
        { "E\xe2\x99\xad major", Key::majorMode, "Eb_Major" },
        { "", Key::minorMode, "C_Major" },
        { "Atonal", Key::majorMode, "none" },
        { "F## major", Key::majorMode, "none" },
        { "Ebb", Key::majorMode, "none" },
        { "G# major", Key::majorMode, "none" },
        { "Db", Key::minorMode, "none" },
        { "H major", Key::majorMode, "none" },
        { "e minor", Key::minorMode, "none" },
        { "C2", Key::majorMode, "none" },
    };
    for (const auto& c : cases)
    {
        // The flat sign takes three bytes, so the text has to be decoded as UTF-8 to arrive as one
        // character.
        const auto key = Key::fromHostText (juce::String::fromUTF8 (c.text), c.mode);
        EXPECT_EQ (key ? key->toString() : std::string ("none"), c.expected) << c.text;
    }
}

TEST (Key, LetterAlterations)
{
    const auto alteration = [] (const char* key, const char* letter) {
        // 99 is no possible alteration, so a key without a signature fails the comparison instead
        // of passing as 0.
        return Key::fromString (key).getLetterAlteration (letter).value_or (99);
    };
    EXPECT_EQ (alteration ("G_Major", "F"), 1);
    EXPECT_EQ (alteration ("G_Major", "C"), 0);
    EXPECT_EQ (alteration ("D_Minor", "B"), -1);
    EXPECT_EQ (alteration ("D_Minor", "E"), 0);
    // Flats arrive in the order B, E, A, D, G, C, F. Ab major has four, so D is the last one
    // lowered and G stays natural.
    EXPECT_EQ (alteration ("Ab_Major", "D"), -1);
    EXPECT_EQ (alteration ("Ab_Major", "G"), 0);
    for (const auto* letter : { "A", "B", "C", "D", "E", "F", "G" })
    {
        EXPECT_EQ (alteration ("C_Major", letter), 0) << letter;
        EXPECT_EQ (alteration ("C#_Major", letter), 1) << letter;
        EXPECT_EQ (alteration ("Cb_Major", letter), -1) << letter;
        EXPECT_EQ (alteration ("A#_Minor", letter), 1) << letter;
    }
    EXPECT_EQ (alteration ("G_Major", "f"), 0); // exact text comparison
}

TEST (Key, NeighboursAndRelatives)
{
    const auto text = [] (std::optional<Key> key) { return key ? key->toString() : std::string ("none"); };
    // A neighbour is one accidental away in the same mode and folds at the ends of the table: C#
    // has 7 sharps, and 8 folds to -4, which is Ab.
    EXPECT_EQ (text (Key::fromString ("C#_Major").sharpwardNeighbour()), "Ab_Major");
    EXPECT_EQ (text (Key::fromString ("Cb_Major").flatwardNeighbour()), "E_Major");
    EXPECT_EQ (text (Key::fromString ("D_Major").sharpwardNeighbour()), "A_Major");
    EXPECT_EQ (text (Key::fromString ("D_Minor").flatwardNeighbour()), "G_Minor");
    // Relatives share a count across the two modes: Eb major and C minor both have -3.
    EXPECT_EQ (text (Key::fromString ("Eb_Major").getRelative()), "C_Minor");
    EXPECT_EQ (text (Key::fromString ("E_Minor").getRelative()), "G_Major");
    EXPECT_EQ (text (Key::fromString ("F#_Minor").getRelative()), "A_Major");
}

// Keys outside their mode's table used to throw from the table lookup; they have no signature.
TEST (Key, KeysOutsideTheTablesHaveNoSignature)
{
    // These keys can be built and printed, but G# major would need 8 sharps and Db minor 8 flats.
    // A count is folded when a key is made from it; a key made from a name is not respelled.
    for (const auto& key : { Key::fromString ("G#_Major"), Key::fromString ("Db_Minor"), Key::fromString ("Cb_Minor"),
                             Key::fromTonicName ("H", Key::majorMode),
                             Key::fromTonicName ("\xff", Key::minorMode) })
    {
        EXPECT_FALSE (key.getSignatureAccidentals().has_value()) << key.toString();
        EXPECT_FALSE (key.getLetterAlteration ("F").has_value()) << key.toString();
        EXPECT_FALSE (key.sharpwardNeighbour().has_value()) << key.toString();
        EXPECT_FALSE (key.flatwardNeighbour().has_value()) << key.toString();
        EXPECT_FALSE (key.getRelative().has_value()) << key.toString();
    }
}
} // namespace
