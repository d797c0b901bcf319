// zybsim: the recorder simulator.
#include <cstdio>

int main() {
    std::fprintf(stderr, "zybsim: no recorder is simulated yet\n");
    return 2;
}
