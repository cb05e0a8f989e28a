// The game's entry point.
#include <cstdio>

int main(int, char**) {
  std::puts("Tessarine");
  return 0;
}
