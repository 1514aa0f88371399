/*
 * Compares a request with a fixed table holding each endpoint's method, header rules and body
 * members. check looks up the row, then runs the method, header and body checks, which append to
 * one shared list, so a single call reports several deviations. Body members are compared by name
 * and order first and then by kind and size.
 */
#include "aisim/RequestConformance.h"

#include "aisim/JsonValues.h"

namespace aisim
{
// Returns the row for an exactly matching path, or null. The table is static, so the pointer stays
// valid after the call.
const RequestConformance::Endpoint* RequestConformance::find (const juce::String& endpoint)
{
    using enum Header;
    using Kind = Member::Kind;
    // Header rules are listed as bearer, content type, turn. The order of a row's members is the
    // order the body must have, so rearranging them changes what is accepted. An empty list on a
    // row with a body, as for "devices/revoke", demands an object without members.
    static const std::vector<Endpoint> endpoints {
        { "auth/start", "POST", { forbidden, required, forbidden }, true, { { "email", Kind::text } } },
        { "auth/verify", "POST", { forbidden, required, forbidden }, true,
          { { "email", Kind::text }, { "code", Kind::text }, { "machineId", Kind::text }, { "appVersion", Kind::text } } },
        { "account", "GET", { required, forbidden, forbidden }, false, {} },
        { "devices/revoke", "POST", { required, required, forbidden }, true, {} },
        // A report made before any turn has no turn to name. The kit cuts the texts and drops
        // details that do not fit before it sends them.
        { "feedback", "POST", { required, required, optional }, true,
          { { "request", Kind::text, 4000 }, { "actual", Kind::text, 4000 }, { "expected", Kind::text, 2000 },
            { "anonymous", Kind::boolean }, { "details", Kind::object, 20000, true } } },
        { "chat", "POST", { required, required, required }, true, {} },
    };
    for (const auto& e : endpoints)
        if (endpoint == e.path)
            return &e;
    return nullptr;
}

juce::String RequestConformance::methodOf (const juce::String& endpoint)
{
    const auto* e = find (endpoint);
    return e != nullptr ? juce::String (e->method) : juce::String();
}

juce::StringArray RequestConformance::check (const juce::String& endpoint, const RecordedRequest& request, const juce::var& body)
{
    juce::StringArray problems;
    const auto* e = find (endpoint);
    // An unknown endpoint yields the same empty list as a conforming request; methodOf tells the
    // two apart by returning an empty text.
    if (e == nullptr)
        return problems;
    if (request.method != e->method)
        problems.add (request.method + " is not the endpoint's method " + e->method);
    checkHeaders (request, e->headers, problems);
    if (! e->hasBody && request.body.isNotEmpty())
        problems.add ("a " + request.method + " request carries a body");
    if (e->hasBody && endpoint != "chat") // the chat's body is ChatConformance's
        checkBody (body, e->members, problems);
    return problems;
}

// Headers other than the four in the order list are ignored, wherever they stand.
void RequestConformance::checkHeaders (const RecordedRequest& request, const Headers& rules, juce::StringArray& problems)
{
    const juce::StringArray order { "Authorization", "Content-Type", "X-NVK-Version", "X-NVK-Turn" };
    // Matched to the order list by index, so both must change together. The version header has no
    // rule in the table because it is required on each endpoint.
    const Header wanted[] = { rules.bearer, rules.contentType, Header::required, rules.turn };
    // Holds the known headers in order of arrival but in the list's own spelling, which lets the
    // comparisons below be exact.
    juce::StringArray seen;
    for (auto& [name, value] : request.headers)
        for (auto& o : order)
            if (name.equalsIgnoreCase (o))
                seen.add (o);
    for (int i = 0; i < order.size(); ++i)
    {
        if (wanted[i] == Header::required && ! seen.contains (order[i]))
            problems.add ("missing header " + order[i]);
        if (wanted[i] == Header::forbidden && seen.contains (order[i]))
            problems.add ("unexpected header " + order[i]);
    }
    // The headers seen, put in the right order and each taken once. If Content-Type arrives before
    // Authorization the two lists differ; a repeated header also makes them differ and is reported
    // as out of order.
    juce::StringArray expected;
    for (auto& o : order)
        if (seen.contains (o))
            expected.add (o);
    if (seen != expected)
        problems.add ("headers out of order: " + seen.joinIntoString (", "));

    const auto auth = request.header ("Authorization");
    // "Bearer " is 7 characters long, so the rest is the token. An absent header is skipped here
    // because the rules above have already judged it.
    if (request.hasHeader ("Authorization") && (! auth.startsWith ("Bearer ") || auth.substring (7).trim().isEmpty()))
        problems.add ("empty bearer token");
    // The match is exact: a value with a parameter, such as "application/json; charset=utf-8", is
    // reported.
    if (request.hasHeader ("Content-Type") && request.header ("Content-Type") != "application/json")
        problems.add ("Content-Type is not application/json");
    for (auto* h : { "X-NVK-Version", "X-NVK-Turn" })
        if (request.hasHeader (h) && request.header (h).trim().isEmpty())
            problems.add (juce::String ("empty header ") + h);
}

void RequestConformance::checkBody (const juce::var& body, const std::vector<Member>& members, juce::StringArray& problems)
{
    if (body.getDynamicObject() == nullptr)
    {
        problems.add ("body is not a JSON object");
        return;
    }
    // An optional member is expected only if the body has it: feedback without "details" must hold
    // four members, with it five, and "details" must come last.
    juce::StringArray expected;
    for (const auto& m : members)
        if (! m.optional || body.hasProperty (m.name))
            expected.add (m.name);
    // The lists are compared in order, so a missing, extra or misplaced member gives this one
    // message.
    const auto names = json::memberNames (body);
    if (names != expected)
        problems.add ("body members are " + names.joinIntoString (", ") + "; expected " + expected.joinIntoString (", "));
    // Kinds are checked even after a mismatch above; absent members are passed over, having been
    // reported there if they were required.
    for (const auto& m : members)
        if (body.hasProperty (m.name))
            if (const auto problem = kindProblem (body[m.name], m); problem.isNotEmpty())
                problems.add ("\"" + juce::String (m.name) + "\" " + problem);
}

// Returns the end of a sentence that checkBody starts with the member's name, or an empty text
// when the value fits.
juce::String RequestConformance::kindProblem (const juce::var& value, const Member& member)
{
    switch (member.kind)
    {
        case Member::Kind::text:
            if (! value.isString())
                return "is not a text";
            if (member.limit > 0 && value.toString().length() > member.limit)
                return "is longer than " + juce::String (member.limit) + " characters";
            return {};
        case Member::Kind::boolean:
            return value.isBool() ? juce::String() : "is not a boolean";
        case Member::Kind::object:
            if (value.getDynamicObject() == nullptr)
                return "is not an object";
            // The size is measured on the JSON written out again on one line, so the spacing of
            // the received body does not count.
            if (member.limit > 0 && (int) juce::JSON::toString (value, true).getNumBytesAsUTF8() > member.limit)
                return "takes more than " + juce::String (member.limit) + " bytes";
            return {};
    }
    return {};
}
} // namespace aisim
