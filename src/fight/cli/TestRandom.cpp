// Prints the first four draws random(100) of the sequence of seed 123456, one per line.
#include <cstdio>

#include "fight/Random.h"

int main() {
  fight::Random sequence(123456);
  for (int i = 0; i < 4; ++i) std::printf("%d\n", sequence.random(100));
  return 0;
}
