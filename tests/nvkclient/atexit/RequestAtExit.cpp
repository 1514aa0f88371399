// A process that ends, on SIGTERM, while an assistant request to the given origin is still running,
// as a quitting kit or test process can; it then asks for one more request, after the framework has
// shut down. Prints what it saw; the test reads it and the process's end.
#include <juce_events/juce_events.h>

#include "products/nvk/client/NvkHttp.h"
#include "products/nvk/client/RunningRequests.h"

#include <csignal>
#include <iostream>

namespace
{
volatile std::sig_atomic_t quitRequested = 0;

void requestQuit (int) { quitRequested = 1; }

nvk::NvkHttp::Request requestTo (const juce::String& origin)
{
    nvk::NvkHttp::Request request;
    request.url = origin + "/api/nvk/account";
    request.timeoutMs = 90000;
    return request;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::signal (SIGTERM, requestQuit);
    const juce::String origin (argv[1]);
    {
        const juce::ScopedJuceInitialiser_GUI framework;
        nvk::NvkHttp::performAsync (requestTo (origin), std::make_shared<bool> (true),
                                    [] (nvk::NvkHttpResponse) { std::cout << "callback ran" << std::endl; });
        std::cout << "request started" << std::endl;
        while (quitRequested == 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        std::cout << "requests running at shutdown: " << nvk::RunningRequests::getInstance()->getNumRunning() << std::endl;
    }
    bool calledAtOnce = false;
    nvk::NvkHttp::performAsync (requestTo (origin), std::make_shared<bool> (true), [&calledAtOnce] (nvk::NvkHttpResponse response)
    {
        calledAtOnce = ! response.connected;
    });
    std::cout << "after shutdown: " << (calledAtOnce ? "not connected, at once" : "no answer") << std::endl;
    return 0;
}
