#include "platform/UrlLauncher.h"

#include <gtest/gtest.h>

namespace nvk::test
{
// Rejected addresses never reach the opener, so these run without a desktop.
TEST (NvkWebAddressLaunch, TheLauncherRefusesAnythingButAPlainWebAddress)
{
    for (const char* url : { "", "file:///etc/passwd", "javascript:alert(1)", "-https://www.orvanta.example/", "https://",
                             "https://www.orvanta.example/a b", "https://www.orvanta.example/a\tb", "https://www.orvanta.example/\x01" })
    {
        SCOPED_TRACE (url);
        EXPECT_FALSE (platform::UrlLauncher::openUrl (url));
    }
}
} // namespace nvk::test
