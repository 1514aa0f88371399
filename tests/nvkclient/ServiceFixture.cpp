#include "ServiceFixture.h"

#include "JsonShape.h"

#include "core/JsonObject.h"
#include "products/nvk/client/ServiceAddress.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace nvk::test
{
juce::var object (std::initializer_list<std::pair<juce::Identifier, juce::var>> members)
{
    return utils::jsonObject (members);
}

// Anything but an object falls back to a default: the fixed links for urls, no scripted requests
// for steps. The code set here is the one signInDirectly sends, so the two must change together.
juce::var clientScript (const juce::var& steps, const juce::var& urls)
{
    const auto account = object ({ { "plan", "trial" }, { "creditsLeft", 30 }, { "monthlyAllowance", 0 }, { "monthlyBalance", 0 },
                                   { "topupBalance", 0 }, { "trialBalance", 30 }, { "estRequestsLeft", 30 }, { "periodEndsAt", "" } });
    const auto links = urls.isObject() ? urls
                                       : object ({ { "upgrade", "https://www.orvanta.example/ai/upgrade" },
                                                   { "topup", "https://www.orvanta.example/ai/topup" },
                                                   { "manage", "https://www.orvanta.example/account" },
                                                   { "download", "https://www.orvanta.example/tools/download" } });
    return object ({ { "version", 1 }, { "code", "111111" }, { "stepCost", 1 }, { "account", account }, { "urls", links },
                     { "requests", steps.isObject() ? steps : object ({}) } });
}

juce::var chatMessages (const juce::String& request)
{
    return juce::Array<juce::var> { object ({ { "role", "system" }, { "content", "You edit scores." } }),
                                    object ({ { "role", "user" }, { "content", "Score context:\n{\"barCount\":8}\n\nRequest: " + request } }) };
}

void ServiceFixture::SetUp()
{
    // The script goes in before the server starts, so no request can meet a service without one.
    // Port 0 lets the system choose a free port, which is known only after start. Both start and
    // loadScript report success as an empty error text.
    loadScript (clientScript());
    ASSERT_EQ (server.start (0), "");
    ASSERT_TRUE (ServiceAddress::useLocalService ("http://127.0.0.1:" + juce::String (server.port())));
}

void ServiceFixture::TearDown()
{
    server.stop();
    // The address is static state that outlives this object, so it must not keep pointing at the
    // stopped server when the next test begins.
    ServiceAddress::useLocalService ({});
}

void ServiceFixture::loadScript (const juce::var& script)
{
    ASSERT_EQ (service.loadScript (script), "");
}

NvkHttpResponse ServiceFixture::performAndWait (const NvkHttp::Request& request)
{
    std::optional<NvkHttpResponse> response;
    NvkHttp::performAsync (request, std::make_shared<bool> (true), [&] (NvkHttpResponse r) { response = r; });
    EXPECT_TRUE (ov::test::runUntil ([&] { return response.has_value(); }));
    // After a timeout the default response is returned, so a caller reading its json gets an empty
    // value instead of touching an empty optional.
    return response.value_or (NvkHttpResponse {});
}

juce::String ServiceFixture::signInDirectly (const juce::String& email)
{
    NvkHttp::Request request;
    request.url = ServiceAddress::urlFor ("/api/nvk/auth/verify");
    request.body = juce::JSON::toString (object ({ { "email", email }, { "code", "111111" }, { "machineId", "m" }, { "appVersion", "1" } }), true);
    // A refused sign-in has no "token" member and gives an empty string, which callers can check.
    return performAndWait (request).json["token"].toString();
}

juce::Array<juce::var> ServiceFixture::records() const
{
    const auto list = service.records();
    return list.isArray() ? *list.getArray() : juce::Array<juce::var>();
}

juce::String ServiceFixture::headerOf (const juce::var& record, const juce::String& name)
{
    // Headers are recorded as name and value pairs. Names are compared without regard to case, as
    // HTTP requires, and the first match wins.
    for (auto& pair : ov::test::elementsOf (record["headers"]))
        if (pair[0].toString().equalsIgnoreCase (name))
            return pair[1].toString();
    return {};
}

juce::StringArray ServiceFixture::kitHeadersOf (const juce::var& record)
{
    static const juce::StringArray kitHeaders { "Authorization", "Content-Type", "X-NVK-Version", "X-NVK-Turn" };
    juce::StringArray names;
    // The outer loop follows the record, which preserves the order sent. The kit's own spelling is
    // added, so a recorded "content-type" is listed as "Content-Type".
    for (auto& pair : ov::test::elementsOf (record["headers"]))
        for (auto& kitHeader : kitHeaders)
            if (pair[0].toString().equalsIgnoreCase (kitHeader))
                names.add (kitHeader);
    return names;
}

// Starting a second server and stopping it again yields a port that was just free and has no
// listener. The fixture's own server keeps running, but the client no longer points at it.
void ServiceFixture::useUnreachableService()
{
    aisim::AiService closedService (false);
    aisim::AiServer closed (closedService);
    ASSERT_EQ (closed.start (0), "");
    const auto port = closed.port();
    closed.stop();
    ASSERT_TRUE (ServiceAddress::useLocalService ("http://127.0.0.1:" + juce::String (port)));
}
} // namespace nvk::test
