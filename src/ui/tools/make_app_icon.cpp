// make-app-icon: writes the application icon as a PNG file for desktop entries.
//   make-app-icon OUTPUT.png [SIZE]
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "ui/app_icon.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make-app-icon OUTPUT.png [SIZE]\n");
        return 2;
    }
    int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make-app-icon: SIZE must be 16 to 1024\n");
        return 2;
    }
    if (!DrawAppIcon(size).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make-app-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
