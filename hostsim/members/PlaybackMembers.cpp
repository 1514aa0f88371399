#include "hostsim/members/PlaybackMembers.h"

#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/TempoMap.h"
#include "hostsim/session/HostSession.h"

namespace hostsim
{
using namespace calls;

namespace
{
long long ticksOf (HostCall& c)
{
    auto& s = scoreOf (c);
    const int bar = std::clamp (intArg (c, 0, 1), 1, std::max (1, s.barCount()));
    return s.barStartTicks (bar) + std::clamp (intArg (c, 1, 0), 0, s.barLength (bar));
}

void registerTransport (HostMemberTable& t)
{
    auto action = [&t] (const char* name, void (HostSession::*act)(), const char* note)
    {
        t.addMethod ("Sibelius", name, U, [act] (HostCall& c)
        {
            (c.host.*act)();
            return Value();
        }, note).takes (0);
    };
    action ("Play", &HostSession::play, "plays the selected staves (all when none is selected) from the playback line");
    action ("Stop", &HostSession::stopPlayback, "the playback line stays where playback was");
    action ("GoToStart", &HostSession::goToStart, "playback line to the start");
    action ("GoToEnd", &HostSession::goToEnd, "playback line to the end");
    t.addProperty ("Sibelius", "Playing", U, [] (HostCall& c) { return Value (c.host.isPlaying()); }, {},
                   "true while playback runs; false again once it reaches the end of the score");
    t.addMethod ("Score", "SetPlaybackPos", U, [] (HostCall& c)
    {
        c.host.setPlaybackLine (intArg (c, 0, 1), intArg (c, 1, 0));
        return Value();
    }, "(bar, pos): moves the playback line").takes (2);
    t.addProperty ("Score", "PlaybackBarNumber", U, [] (HostCall& c) { return Value (c.host.playbackLine().first); },
                   {}, "bar of the playback line (moves while playing)");
    t.addProperty ("Score", "PlaybackPosition", U, [] (HostCall& c) { return Value (c.host.playbackLine().second); },
                   {}, "position in its bar of the playback line");
    t.addMethod ("Score", "GetLocationTime", U, [] (HostCall& c) { return Value (TempoMap (scoreOf (c)).timeMsAt (ticksOf (c))); },
                 "(bar, pos): ms from the start of the score through the tempo map").takes (2);
    t.addMethod ("Score", "TempoAt", U, [] (HostCall& c) { return Value (TempoMap (scoreOf (c)).tempoAt (ticksOf (c))); },
                 "(bar, pos): quarters a minute in force; at a rit. line's start its starting tempo").takes (2);
}

void registerStaffSound (HostMemberTable& t)
{
    intField (t, "Staff", "Solo", U, [] (HostCall& c) -> bool& { return self (c).staff().solo; }, true, "solo flag");
    t.addProperty ("Staff", "MuteMode", U, [] (HostCall& c) { return Value (self (c).staff().muteMode); },
                   [] (HostCall& c, const Value& v) { self (c).staff().muteMode = std::clamp (v.toInt(), 0, 2); },
                   "0 muted, 1 half, 2 not muted")
        .range (0, 0, 2, "mute mode");
    t.addMethod ("Staff", "SoundInfoAtPosition", U, [] (HostCall& c)
    {
        if (self (c).staff().soundSet.isEmpty())
            return Value();
        return Value (self (c).make (ScoreObject::Kind::soundInfo, self (c).id()));
    }, "(bar, pos): the staff's sound information; null when the score file gives no sound set").takes (2);
    t.addProperty ("SoundInfo", "SoundSetName", U, [] (HostCall& c) { return Value (self (c).staff().soundSet); }, {}, "the staff's sound set from the score file");
}

Value hitPointPlace (HostCall& c, bool bar)
{
    auto& s = scoreOf (c);
    auto place = s.barAndPosition (TempoMap (s).ticksAt (self (c).hitPoint().timeMs));
    return Value (bar ? place.first : place.second);
}

void registerHitPoints (HostMemberTable& t)
{
    t.addProperty ("Score", "HitPoints", U, [] (HostCall& c) { return Value (self (c).make (ScoreObject::Kind::hitPoints)); },
                   {}, "the score's hit points in time order (for each, [i], NumChildren)");
    t.addProperty ("HitPointList", "NumChildren", U, [] (HostCall& c) { return Value (static_cast<int> (scoreOf (c).hitPoints.size())); }, {}, "the number of hit points");
    t.addMethod ("HitPointList", "CreateHitPoint", U, [] (HostCall& c)
    {
        const auto id = scoreOf (c).addHitPoint (c.arg (0).toNumber(), c.arg (1).toText());
        return Value (self (c).make (ScoreObject::Kind::hitPoint, id));
    }, "(timeMs, label): added in time order, after those of the same time").takes (2).edits = true;
    t.addMethod ("HitPointList", "Clear", U, [] (HostCall& c)
    {
        scoreOf (c).hitPoints.clear();
        return Value();
    }, "removes every hit point").takes (0).edits = true;
    t.addProperty ("HitPoint", "Time", U, [] (HostCall& c) { return Value (self (c).hitPoint().timeMs); },
                   [] (HostCall& c, const Value& v)
                   {
                       self (c).hitPoint().timeMs = std::max (0.0, v.toNumber());
                       scoreOf (c).sortHitPoints();
                   }, "ms from the start; setting it moves the hit point (the list stays in time order)");
    t.addProperty ("HitPoint", "Label", U, [] (HostCall& c) { return Value (self (c).hitPoint().label); },
                   [] (HostCall& c, const Value& v) { self (c).hitPoint().label = v.toText(); }, "the hit point's text");
    t.addProperty ("HitPoint", "BarNumber", U, [] (HostCall& c) { return hitPointPlace (c, true); },
                   {}, "derived from the time through the tempo map");
    t.addProperty ("HitPoint", "Position", U, [] (HostCall& c) { return hitPointPlace (c, false); },
                   {}, "derived from the time through the tempo map");
    t.addMethod ("HitPoint", "Delete", U, [] (HostCall& c)
    {
        const auto id = self (c).hitPoint().id;
        std::erase_if (scoreOf (c).hitPoints, [id] (auto& h) { return h.id == id; });
        return Value();
    }, "removes the hit point; the others keep their order").takes (0).edits = true;
}
} // namespace

void PlaybackMembers::registerIn (HostMemberTable& t)
{
    registerTransport (t);
    registerStaffSound (t);
    registerHitPoints (t);
}
} // namespace hostsim
