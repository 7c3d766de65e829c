// A test process of its own for the port reservations' tests: says "ready",
// waits for a line on its input, draws the given number of ports with
// TestSupport::freePort() and says them, one a line, then "drawn"; it holds
// them until its input closes.
#include "TestSupport.h"

#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1;
    std::cout << "ready" << std::endl;
    std::string line;
    if (!std::getline(std::cin, line))
        return 1;
    for (int i = 0; i < count; ++i)
        std::cout << TestSupport::freePort() << '\n';
    std::cout << "drawn" << std::endl;
    while (std::getline(std::cin, line)) { }
    return 0;
}
