// Prints what a kit built without the AI-service switch says of "--ai-service", then the address
// its assistant talks to afterwards.
#include "products/nvk/client/ServiceAddress.h"

#include <iostream>

int main()
{
    std::cout << nvk::ServiceAddress::takeServiceSwitch ("http://127.0.0.1:5000") << std::endl;
    std::cout << nvk::ServiceAddress::getBaseUrl() << std::endl;
    return 0;
}
