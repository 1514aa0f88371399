/*
 * Tests three ways of delivering messages: a sender that passes a message to its listeners in the
 * order they were added, a typed sender that does the same for a plain struct, and a registry that
 * routes by id to one subscriber. Recording listeners write what they hear into a shared log, so
 * one comparison checks both content and order. Listeners are destroyed without being removed
 * first, and the senders and the registry must pass over them.
 */
#include "ui/MessageRegistry.h"
#include "ui/MessageSender.h"
#include "ui/TypedMessageSender.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{
using Log = std::vector<juce::String>;

// Writes name, text and id with colons between them. It holds the log by reference, so the log
// must be declared before it.
struct Recorder : gui::MessageListener
{
    Recorder (Log& l, juce::String n) : log (l), name (std::move (n)) {}
    void handleMessage (gui::Message& m) override { log.push_back (name + ":" + m.getText() + ":" + juce::String (m.id)); }
    Log& log;
    juce::String name;
};

struct Note
{
    int pitch;
};

// The counterpart for the typed sender, with entries such as first:60.
struct NoteRecorder : gfx::MessageListener<Note>
{
    NoteRecorder (Log& l, juce::String n) : log (l), name (std::move (n)) {}
    void handleMessage (const Note& n) override { log.push_back (name + ":" + juce::String (n.pitch)); }
    Log& log;
    juce::String name;
};

// A message kind that carries more than the base does.
struct RangeMessage : gui::Message
{
    RangeMessage (int messageId, int f, int t) : gui::Message (messageId), from (f), to (t) {}
    int from, to;
};

struct RangeReader : gui::MessageListener
{
    void handleMessage (gui::Message& m) override
    {
        // If only the base part of the message had been passed on, the cast would give null and
        // seen would stay -1.
        if (auto* range = dynamic_cast<RangeMessage*> (&m))
            seen = range->to - range->from;
    }
    int seen = -1;
};
} // namespace

TEST (MessageBus, SenderDeliversInOrderSkippingDestroyedListeners)
{
    Log log;
    Recorder a (log, "a"), c (log, "c");
    auto b = std::make_unique<Recorder> (log, "b");
    gui::MessageSender sender;
    sender.addListener (&a);
    sender.addListener (b.get());
    sender.addListener (&c);
    sender.addListener (&a); // added twice: hears twice

    gui::Message hello ("hello");
    sender.send (hello);
    EXPECT_EQ (log, (Log { "a:hello:0", "b:hello:0", "c:hello:0", "a:hello:0" }));

    log.clear();
    // The sender is not told; it has to notice by itself that this listener is gone.
    b.reset();
    gui::Message numbered (7);
    sender.send (numbered);
    // A message made from a number has no text, hence the two colons in a row.
    EXPECT_EQ (log, (Log { "a::7", "c::7", "a::7" }));
}

TEST (MessageBus, TypedSenderDeliversInOrderSkippingDestroyedListeners)
{
    Log log;
    NoteRecorder first (log, "first");
    auto second = std::make_unique<NoteRecorder> (log, "second");
    NoteRecorder third (log, "third");
    gfx::MessageSender<Note> sender;
    sender.addListener (&first);
    sender.addListener (second.get());
    sender.addListener (&third);

    sender.send ({ 60 });
    second.reset();
    sender.send ({ 62 });
    EXPECT_EQ (log, (Log { "first:60", "second:60", "third:60", "first:62", "third:62" }));
}

TEST (MessageBus, ListenerAddedWhileSendingWaitsForTheNextMessage)
{
    Log log;
    gfx::MessageSender<Note> sender;
    NoteRecorder late (log, "late");
    struct Adder : gfx::MessageListener<Note>
    {
        // The flag limits this to a single addition; otherwise each send would add the listener
        // again and it would hear later messages several times.
        void handleMessage (const Note&) override { if (! done) { done = true; s->addListener (l); } }
        gfx::MessageSender<Note>* s;
        NoteRecorder* l;
        bool done = false;
    } adder;
    adder.s = &sender;
    adder.l = &late;
    // A destroyed listener ahead of the adder and a live one after it: adding during the walk
    // must neither skip the live one nor hand the message to the newcomer.
    auto gone = std::make_unique<NoteRecorder> (log, "gone");
    sender.addListener (gone.get());
    sender.addListener (&adder);
    NoteRecorder after (log, "after");
    sender.addListener (&after);
    gone.reset();

    sender.send ({ 1 });
    // The adder writes nothing to the log, so this one entry shows that the listener behind it was
    // reached and that the new one was not.
    EXPECT_EQ (log, (Log { "after:1" }));
    sender.send ({ 2 });
    EXPECT_EQ (log, (Log { "after:1", "after:2", "late:2" }));
}

TEST (MessageBus, TextsKeepTheirCharacters)
{
    // A plain text is read byte by byte: the single byte e9 becomes the character U+00E9, which is
    // c3 a9 in UTF-8. The next check passes UTF-8 explicitly, where three bytes make the one
    // character U+266F.
    EXPECT_EQ (gui::Message ("caf\xe9").getText(), juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")));
    EXPECT_EQ (gui::Message (juce::CharPointer_UTF8 ("\xe2\x99\xaf")).getText(), juce::String::charToString (0x266f));
    EXPECT_EQ (gui::Message ("OPEN_NODE_PANEL").id, 0);
}

TEST (MessageRegistry, RoutesByIdToTheFirstLiveSubscriber)
{
    gui::MessageRegistry registry;
    Log log;
    Recorder first (log, "first"), second (log, "second");

    EXPECT_FALSE (registry.broadcast (gui::Message (5))) << "nobody subscribed";

    registry.addListener (5, &first);
    registry.addListener (5, &second);
    EXPECT_TRUE (registry.broadcast (gui::Message (5)));
    // The second subscriber hears nothing: the first live one takes the message, and the result
    // says whether anyone did.
    EXPECT_EQ (log, (Log { "first::5" }));
    EXPECT_FALSE (registry.broadcast (gui::Message (6)));
}

// The kit's message-thread-only classes check their thread, so a call from a worker fails the
// Debug test that makes it instead of racing unseen.
TEST (MessageRegistry, ACallFromAnotherThreadFailsTheTest)
{
    gui::MessageRegistry registry;
    // The failure is raised on the worker, so the form that watches all threads is needed. Joining
    // inside the statement makes sure that it is raised before the check ends.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS (
        std::thread ([&registry] { registry.broadcast (gui::Message (5)); }).join(),
        "JUCE Assertion failure");
}

TEST (MessageRegistry, DestroyedListenerFreesItsId)
{
    gui::MessageRegistry registry;
    Log log;
    auto gone = std::make_unique<Recorder> (log, "gone");
    registry.addListener (9, gone.get());
    gone.reset();

    EXPECT_FALSE (registry.broadcast (gui::Message (9))) << "a destroyed listener handled nothing";
    EXPECT_TRUE (log.empty());

    // A new subscriber can take the id over although the old one was never removed.
    Recorder next (log, "next");
    registry.addListener (9, &next);
    EXPECT_TRUE (registry.broadcast (gui::Message (9)));
    EXPECT_EQ (log, (Log { "next::9" }));
}

TEST (MessageRegistry, DerivedMessagesArriveWhole)
{
    gui::MessageRegistry registry;
    RangeReader reader;
    registry.addListener (3, &reader);
    EXPECT_TRUE (registry.broadcast (RangeMessage (3, 10, 25)));
    // 25 - 10 = 15, which needs both fields of the derived message.
    EXPECT_EQ (reader.seen, 15);
}

TEST (MessageRegistry, ProcessWideRegistryAndItsShutdown)
{
    auto* registry = gui::MessageRegistry::getInstance();
    ASSERT_NE (registry, nullptr);
    EXPECT_EQ (registry, gui::MessageRegistry::getInstance());

    Log log;
    Recorder listener (log, "l");
    // Subscribes in the process-wide registry, the one that broadcastId uses.
    gui::MessageListener::subscribe (&listener, 42);
    EXPECT_TRUE (gui::broadcastId (42));
    EXPECT_EQ (log, (Log { "l::42" }));

    // Shutdown deletes it for good; run in a child so the other tests keep their registry.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // The child exits with 0 only if getInstance gives null after the deletion, instead of making
    // a new registry, and a broadcast then reports false. Exiting through _Exit skips the
    // destructors of static objects.
    EXPECT_EXIT (
        {
            gui::MessageRegistry::deleteInstance();
            const bool gone = gui::MessageRegistry::getInstance() == nullptr && ! gui::broadcastId (42);
            std::_Exit (gone ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}
