// Prints the host's process name as the shipped kit sees it: the platform layer built without
// the test switch, whatever this process's environment says.
#include "platform/Platform.h"

#include <iostream>

int main()
{
    std::cout << platform::hostProcessName() << std::endl;
    return 0;
}
