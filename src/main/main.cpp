#include <cstdio>
#include <exception>

#include "host.h"

int main() {
    try {
        auto platform = kalvira::create_platform();
        kalvira::run_host(*platform);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error while running Kalvira: %s\n", e.what());
        return 1;
    }
}
