/*
 * Pins down the text forms of the small value types and what their parsers do with incomplete or
 * odd input. Poser and Region have a null state that prints as empty text, Meter parsing returns
 * an optional, and PhantomId fills gaps with zeros. Mute mode and media status fall back to a
 * default instead of failing. Most tests parse a table of texts and then check fields or print the
 * value again.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/Meter.h"
#include "products/lmv/model/MuteMode.h"
#include "products/lmv/model/MediaStatus.h"
#include "products/lmv/model/PhantomId.h"
#include "products/lmv/model/Region.h"

using namespace lmv;

TEST (ValueTexts, PoserParsing)
{
    struct Case { const char* text; bool isNull; int barId, pos; };
    // Exactly two fields separated by one comma are needed; one or three give null, with -1 in
    // both numbers. Within a field the leading integer counts and the rest is dropped, so "40z"
    // gives 40 and an empty or non-numeric field gives 0. A number too large for an int stops at
    // 2147483647.
    const Case cases[] = {
        { "7,256", false, 7, 256 },
        { "7", true, -1, -1 },
        { "7,256,1", true, -1, -1 },
        { "", true, -1, -1 },
        { "7,", false, 7, 0 },
        { " -3,x", false, -3, 0 },
        { "12abc,+40z", false, 12, 40 },
        { "99999999999,1", false, 2147483647, 1 },
    };
    for (const auto& c : cases)
    {
        const auto p = Poser::fromString (c.text);
        EXPECT_EQ (p.isNull(), c.isNull) << c.text;
        EXPECT_EQ (p.barId, c.barId) << c.text;
        EXPECT_EQ (p.pos, c.pos) << c.text;
    }
}

TEST (ValueTexts, PoserPrintsAndRoundTrips)
{
    EXPECT_EQ (Poser (12, 512).toString(), "12,512");
    // A default Poser is the real position (0, 0), not null.
    EXPECT_EQ (Poser().toString(), "0,0");
    EXPECT_EQ (Poser::null().toString(), "");
    EXPECT_TRUE (Poser::fromString (Poser::null().toString()).isNull());

    Poser p (5, 10);
    p.setNull();
    EXPECT_EQ (p.toString(), "");
    // Null is a flag beside the numbers: setNull changes how the value prints but leaves 5 and 10
    // in place.
    EXPECT_EQ (p.barId, 5);
    EXPECT_EQ (p.pos, 10);
}

TEST (ValueTexts, PoserOrdering)
{
    const auto unordered = std::partial_ordering::unordered;
    struct Case { Poser a, b; std::partial_ordering expected; };
    // The bar id decides first and the ticks only within the same bar, so (3, 2048) sorts before
    // (4, 0) however long bar 3 is. Comparing with null gives no order at all, hence the partial
    // ordering.
    const Case cases[] = {
        { { 2, 100 }, { 2, 200 }, std::partial_ordering::less },
        { { 2, 900 }, { 3, 0 }, std::partial_ordering::less },
        { { 3, 2048 }, { 4, 0 }, std::partial_ordering::less },
        { { 4, 0 }, { 3, 2048 }, std::partial_ordering::greater },
        { { 4, 7 }, { 4, 7 }, std::partial_ordering::equivalent },
        { Poser::null(), { 4, 7 }, unordered },
        { { 4, 7 }, Poser::null(), unordered },
        { Poser::null(), Poser::null(), unordered },
    };
    for (const auto& c : cases)
        EXPECT_TRUE ((c.a <=> c.b) == c.expected) << c.a.toString() << " vs " << c.b.toString();

    // Equality differs from ordering here: two nulls are equal although <=> calls them unordered.
    // Null and (-1, -1) differ because the flag is compared too.
    EXPECT_EQ (Poser::null(), Poser::null());
    EXPECT_NE (Poser (-1, -1), Poser::null());
}

TEST (ValueTexts, Meter)
{
    struct Case { const char* text; bool parses; int perBeat, perBar; };
    // Parsing checks only that there are two parts, so "3/0" is accepted and the tick getters
    // answer 0 for it. For "6/8" a beat is 1024 / 8 = 128 and a bar 6 * 128 = 768.
    const Case cases[] = {
        { "6/8", true, 128, 768 },
        { "4/4", true, 256, 1024 },
        { "3/0", true, 0, 0 },
        { "7/8", true, 128, 896 },
        { "4", false, 0, 0 },
        { "4/4/4", false, 0, 0 },
        { "", false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        const auto meter = Meter::fromString (c.text);
        ASSERT_EQ (meter.has_value(), c.parses) << c.text;
        if (! meter)
            continue;
        EXPECT_EQ (meter->getTicksPerBeat(), c.perBeat) << c.text;
        EXPECT_EQ (meter->getTicksPerBar(), c.perBar) << c.text;
        EXPECT_EQ (meter->toString(), c.text);
    }
}

TEST (ValueTexts, Region)
{
    struct Case { const char* text; const char* from; const char* to; };
    // Without a separator the whole text is the start and the end is null. A missing side prints
    // as empty text, not as "0,0".
    const Case cases[] = {
        { "5,0|8,1024", "5,0", "8,1024" },
        { "5,0", "5,0", "" },
        { "|8,1024", "", "8,1024" },
        { "", "", "" },
    };
    for (const auto& c : cases)
    {
        const auto region = Region::fromString (c.text);
        EXPECT_EQ (region.from.toString(), c.from) << c.text;
        EXPECT_EQ (region.to.toString(), c.to) << c.text;
    }
    // Both ends of a default Region are default Posers, so it is not an empty region.
    EXPECT_EQ (Region().toString(), "0,0|0,0");
    EXPECT_EQ ((Region { Poser::null(), { 8, 1024 } }).toString(), "|8,1024");
}

TEST (ValueTexts, PhantomId)
{
    EXPECT_EQ (PhantomId (4, 128, 256).toString(), "4,128,256");
    EXPECT_EQ (PhantomId::fromString ("4,128,256"), PhantomId (4, 128, 256));
    EXPECT_EQ (PhantomId::fromString ("4,128"), PhantomId (4, 128, 0));
    // Empty text gives three zeros, whereas a Poser would become null.
    EXPECT_EQ (PhantomId::fromString (""), PhantomId (0, 0, 0));
}

TEST (ValueTexts, MuteAndMediaStatus)
{
    struct MuteCase { const char* text; MuteMode mode; };
    // Case matters, so "Muted" is as unknown as an empty text and both mean notMuted.
    for (const auto& c : { MuteCase { "muted", MuteMode::muted }, MuteCase { "halfMuted", MuteMode::halfMuted },
                           MuteCase { "notMuted", MuteMode::notMuted }, MuteCase { "", MuteMode::notMuted },
                           MuteCase { "Muted", MuteMode::notMuted } })
        EXPECT_EQ (muteModeFromString (c.text), c.mode) << c.text;
    EXPECT_EQ (muteModeToString (MuteMode::halfMuted), "halfMuted");
    EXPECT_EQ (muteModeToString ((MuteMode) 3), "");

    EXPECT_EQ (mediaStatusFromString ("Unsupported"), MediaStatus::unsupported);
    // The stored text is "Ok" with a capital; the lower-case form is unknown and falls back to
    // missing.
    EXPECT_EQ (mediaStatusFromString ("ok"), MediaStatus::missing);
    EXPECT_EQ (mediaStatusToString (MediaStatus::ok), "Ok");
    // Out-of-range values differ by type: a media status prints its fallback "Missing", a mute
    // mode prints empty text.
    EXPECT_EQ (mediaStatusToString ((MediaStatus) 9), "Missing");
}
