/*
 * Checks the messages that the chat script loader and the JSON schema checker give for bad input,
 * and that good input gives none. The tables pair a JSON text with the message expected for it,
 * and each message begins its path at "script" or at the root name the test passes in. The script
 * test also needs a good script loaded first, since it checks that failed loads leave that one in
 * force.
 */
#include "AiFixture.h"

#include "aisim/ChatScript.h"
#include "aisim/StrictSchema.h"

using namespace ov::test;

TEST (ChatScript, BadScriptsNameTheMemberAndChangeNothing)
{
    aisim::ChatScript script;
    // The good script must be in place before the bad ones: the checks after the loop look for its
    // code and one of its requests.
    ASSERT_EQ (script.load (testScript()), "");
    struct Case
    {
        const char* json;
        const char* error;
    };
    // From the third case on, the scripts carry a code, an account, urls and requests, so that the
    // one bad member is what load has to report. Some bad values look nearly right: arguments
    // given as the text "{}", historyEntries as "2". Steps are named by request and index, so the
    // first step of "x" is script.requests["x"][0].
    const Case cases[] = {
        { "[]", "script: must be a JSON object" },
        { R"({"version": 2})", "script.version" },
        { R"({"version": 1, "code": ""})", "script.code" },
        { R"({"version": 1, "code": "1", "account": {}, "urls": {}, "requests": {"x": []}})", "script.requests[\"x\"]: must be a non-empty array" },
        { R"({"version": 1, "code": "1", "account": {}, "urls": {}, "requests": {"x": [{"answer": "a", "drop": true}]}})", "script.requests[\"x\"][0]: must hold exactly one" },
        { R"({"version": 1, "code": "1", "account": {}, "urls": {}, "requests": {"x": [{"error": {"status": 200, "code": "c", "message": "m"}}]}})", "[0].error" },
        { R"({"version": 1, "code": "1", "account": {}, "urls": {}, "requests": {"x": [{"toolCall": {"id": "a", "name": "n", "arguments": "{}"}}]}})", "[0].toolCall" },
        { R"({"version": 1, "code": "1", "account": {}, "urls": {}, "requests": {"x": [{"answer": "a", "delayMs": -1}]}})", "[0].delayMs" },
        { R"({"version": 1, "code": "1", "account": {}, "urls": {}, "requests": {"x": [{"answer": "a", "expect": {"historyEntries": "2"}}]}})", "[0].expect.historyEntries" },
        { R"({"version": 1, "code": "1", "stepCost": -3, "account": {}, "urls": {}, "requests": {}})", "script.stepCost" },
    };
    for (auto& c : cases)
    {
        const auto error = script.load (juce::JSON::parse (c.json));
        EXPECT_TRUE (error.contains (c.error)) << c.json << " -> " << error;
    }
    // Several of the rejected scripts carry the code "1" and requests of their own; had load
    // stored anything before it found the fault, these two would show it.
    EXPECT_EQ (script.signInCode(), "111111");
    EXPECT_NE (script.stepsFor ("what key?"), nullptr);
}

TEST (StrictSchema, ValidatesAsAStrictProviderWould)
{
    // Every object here lists all its properties as required and forbids others, which is what the
    // strictness check at the end of the test relies on. Optional values are therefore written as
    // null, not left out.
    const auto schema = juce::JSON::parse (R"({"type":"object","properties":{
        "type":{"type":"string","enum":["addClef"]},
        "bar":{"type":["integer","null"]},
        "clef":{"type":["string","null"],"enum":["treble","bass"]},
        "staves":{"type":"array","items":{"type":"integer"}},
        "notes":{"type":"array","items":{"type":"object","properties":{"pitch":{"type":"string"}},"required":["pitch"],"additionalProperties":false}}},
        "required":["type","bar","clef","staves","notes"],"additionalProperties":false})");
    struct Case
    {
        const char* value;
        const char* error;
    };
    // Two of the accepted cases are easy to break: clef may be null because its type allows it,
    // although its enum lists only "treble" and "bass", and 3.0 passes as an integer while 3.5
    // does not.
    const Case cases[] = {
        { R"({"type":"addClef","bar":3,"clef":"bass","staves":[1,2],"notes":[{"pitch":"C4"}]})", "" },
        { R"({"type":"addClef","bar":null,"clef":null,"staves":[],"notes":[]})", "" },
        { R"({"type":"addClef","bar":3.0,"clef":null,"staves":[],"notes":[]})", "" },
        { R"({"type":"addClef","bar":3.5,"clef":null,"staves":[],"notes":[]})", "a.bar: expected integer or null, got 3.5" },
        { R"({"type":"addKey","bar":1,"clef":null,"staves":[],"notes":[]})", "a.type: \"addKey\" is not one of" },
        { R"({"type":"addClef","bar":1,"clef":"alto","staves":[],"notes":[]})", "a.clef: \"alto\" is not one of" },
        { R"({"type":"addClef","bar":1,"clef":null,"staves":[]})", "a: missing property \"notes\"" },
        { R"({"type":"addClef","bar":1,"clef":null,"staves":[],"notes":[],"extra":1})", "a: unexpected property \"extra\"" },
        { R"({"type":"addClef","bar":1,"clef":null,"staves":[1,"2"],"notes":[]})", "a.staves[1]: expected integer" },
        { R"({"type":"addClef","bar":1,"clef":null,"staves":[],"notes":[{"pitch":"C4","octave":4}]})", "a.notes[0]: unexpected property \"octave\"" },
        { R"({"type":"addClef","bar":1,"clef":null,"staves":null,"notes":[]})", "a.staves: expected array, got null" },
        { R"([1])", "a: expected object" },
    };
    for (auto& c : cases)
    {
        const auto error = aisim::StrictSchema::validate (juce::JSON::parse (c.value), schema, "a");
        // The empty message needs its own comparison, because every text starts with the empty one
        // and startsWith would then accept any error.
        if (juce::String (c.error).isEmpty())
            EXPECT_EQ (error, "") << c.value;
        else
            EXPECT_TRUE (error.startsWith (c.error)) << c.value << " -> " << error;
    }
    EXPECT_TRUE (aisim::StrictSchema::checkStrictness (schema, "s").isEmpty());
}

TEST (StrictSchema, AnyOfExplainsTheCommandTheValueNames)
{
    // Each alternative allows a single value for "type", so a value's own type tells which
    // alternative it was meant for.
    const auto schema = juce::JSON::parse (R"({"anyOf":[
        {"type":"object","properties":{"type":{"type":"string","enum":["a"]},"x":{"type":"integer"}},"required":["type","x"],"additionalProperties":false},
        {"type":"object","properties":{"type":{"type":"string","enum":["b"]},"y":{"type":"string"}},"required":["type","y"],"additionalProperties":false}]})");
    EXPECT_EQ (aisim::StrictSchema::validate (juce::JSON::parse (R"({"type":"b","y":"ok"})"), schema, "c"), "");
    // Type "b" points to the second alternative, so the message is about its y. The failure
    // against the first alternative is left out.
    EXPECT_EQ (aisim::StrictSchema::validate (juce::JSON::parse (R"({"type":"b","y":2})"), schema, "c"), "c.y: expected string, got 2");
    // No alternative allows type "z", so there is none to explain and only the general message
    // remains.
    EXPECT_TRUE (aisim::StrictSchema::validate (juce::JSON::parse (R"({"type":"z"})"), schema, "c").contains ("fits none of the 2 allowed schemas"));
}

TEST (StrictSchema, NamesEveryPartOfASchemaNoProviderCanRead)
{
    struct Case
    {
        const char* schema;
        const char* problems; // joined by "|"
    };
    // All problems are collected, not just the first, with those of the outer schema before those
    // of the schemas inside it. In a path, anyOf[1] is the second alternative and x[] the item
    // schema of property x. An empty anyOf list counts as well formed.
    const Case cases[] = {
        { R"({"type":"object","properties":{"a":{"type":["integer","null"]},"b":{"anyOf":[{"type":"string"}]}},"required":["a","b"],"additionalProperties":false})", "" },
        { R"({"anyOf":[]})", "" },
        { R"({"anyOf":{"type":"string"}})", R"(s: "anyOf" must be a list of schemas)" },
        { R"({"anyOf":[{"type":"string"},3]})", "s.anyOf[1]: a schema must be an object" },
        { R"({"type":5})", R"(s: "type" must be a type name or a list of them)" },
        { R"({"type":[]})", R"(s: "type" must be a type name or a list of them)" },
        { R"({"type":"float"})", R"(s: "type" must be a type name or a list of them)" },
        { R"({"enum":"a"})", R"(s: "enum" must be a list)" },
        { R"({"properties":[1],"required":"a"})", R"(s: "properties" must be an object|s: "required" must be a list of names)" },
        { R"({"properties":{"x":{"items":7}},"additionalProperties":"no"})", R"(s: "additionalProperties" must be true or false|s.x[]: a schema must be an object)" },
        { "null", "s: a schema must be an object" },
    };
    // A schema without problems joins to the empty text, so good and bad cases share one
    // comparison.
    for (const auto& c : cases)
        EXPECT_EQ (aisim::StrictSchema::checkWellFormed (juce::JSON::parse (c.schema), "s").joinIntoString ("|"), c.problems) << c.schema;

    // What validate makes of such a schema: an answer, never a crash.
    EXPECT_EQ (aisim::StrictSchema::validate (juce::var (3), juce::JSON::parse (R"({"anyOf":{"type":"integer"}})"), "v"),
               "v: the schema's \"anyOf\" is not a list");
}
