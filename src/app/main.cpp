// Program entry: builds the game window and runs its message loop.
#include <cstdio>

int main() {
    std::puts("Kerbwhack: the window is not built yet.");
    return 0;
}
