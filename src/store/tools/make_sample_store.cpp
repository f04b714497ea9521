// Writes the sample formula store that ships beside the executable.
#include <cstdio>
#include <string>

#include "store/sample_formulas.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-store OUTPUT-FILE\n");
        return 2;
    }
    if (!WriteSampleStore(argv[1])) {
        std::fprintf(stderr, "make-sample-store: can not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
