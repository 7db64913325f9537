#include "app/app.h"

#include <cstdio>

namespace bb {

int runApp(int, char**) {
    std::puts("beakball");
    return 0;
}

} // namespace bb
