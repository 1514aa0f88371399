/*
 * Checks the comma-separated texts that describe a note in insert, erase and sound requests, and
 * the method names and arguments of those requests. The fixture makes each note on staff 3 at bar
 * 5, tick 64, pitch 60, lasting 128 ticks, so each expected field can be traced to one of these
 * numbers or to a property the test sets.
 */
#include "ScoreFixture.h"

#include "products/lmv/editor/roll/CommandNoteInsert.h"
#include "products/lmv/editor/roll/NoteEditTexts.h"
#include "products/lmv/editor/roll/NoteErase.h"
#include "products/lmv/editor/roll/NoteSound.h"
#include "products/lmv/state/PreviewInfo.h"

#include <gtest/gtest.h>

namespace
{
using namespace lmv::actions;
using lmv::sid::potNum;
using lmv::sid::index;

struct NoteTexts : ::testing::Test
{
    ov::test::ScoreFixture f;
    lmv::Staff staff { f.score.getOrCreateStaff (3) };

    lmv::Note note (int type, std::initializer_list<std::pair<juce::Identifier, juce::var>> props = {})
    {
        auto n = staff.addNote (5, 64, 60, 128, type);
        // Copies of a ValueTree share one node, so writing through this temporary changes the note
        // itself.
        for (const auto& [id, value] : props)
            juce::ValueTree (n.getTree()).setProperty (id, value, nullptr);
        return n;
    }
};

TEST_F (NoteTexts, EraseEntries)
{
    auto phantom = note (2, { { lmv::sid::phantomIdf, "4,100,256" } });
    // The identity's 100 and 256 appear, but its bar 4 gives way to the note's bar 5.
    EXPECT_EQ (noteEraseEntry (phantom), "3,5,C,100,60,256"); // current bar and pitch, identity pos and dur
    EXPECT_EQ (noteEraseEntry (note (1, { { potNum, 2 }, { index, 1 } })), "3,5,W,2,1,");
}

TEST_F (NoteTexts, SoundEntries)
{
    auto phantom = note (2);
    // The given identity comes first, with the pitch inside it, then the note's current 5, 64,
    // 128.
    EXPECT_EQ (noteSoundEntry (phantom, { 4, 100, 256 }), "C,3,4,100,60,256,5,64,128");

    auto written = note (1, { { potNum, 2 }, { index, 1 }, { lmv::sid::soundDelta, 32 }, { lmv::sid::useSoundDelta, true } });
    EXPECT_EQ (noteSoundEntry (written, {}), "W,3,5,2,1,,32,F");

    // A committed drag turns both sound edits on, so both fields carry numbers.
    written.setPreviewInfo (5, 96, 200);
    // The preview starts at tick 96, 32 after the note's own 64, and lasts 200.
    written.commitPreview();
    EXPECT_EQ (noteSoundEntry (written, {}), "W,3,5,2,1,,32,200");
}

TEST_F (NoteTexts, InsertTextAndRequestArguments)
{
    auto inserted = note (2, { { lmv::sid::vel, 100 } });
    EXPECT_EQ (commandNoteInsertText (inserted), "3,5,64,60,100,128");

    CommandNoteInsert insert;
    NoteErase erase;
    NoteSound sound;
    EXPECT_EQ (insert.getMethodName(), "commandNoteInsert");
    EXPECT_EQ (erase.getMethodName(), "noteErase");
    EXPECT_EQ (sound.getMethodName(), "noteSound");
    setDataStrParams (sound, "a;b");
    setDataStrParams (sound, "");
    EXPECT_EQ (sound.args["dataStr"].toString(), "");
    // A missing property would also read as an empty text, so its presence is checked separately.
    EXPECT_TRUE (sound.args.hasProperty ("dataStr"));
    EXPECT_FALSE (sound.callback);
}
} // namespace
