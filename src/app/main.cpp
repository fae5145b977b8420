#include <cstdio>

int main(int argc, char** argv) {
    std::puts("tater: under construction");
    return 0;
}
