// quantora: the calculator's window.
#include <csignal>

#include "app/calc_app.h"

int main(int argc, char** argv) {
    // a write beyond the file size limit then fails like any other write instead of ending the
    // program; the store and the settings report it
    std::signal(SIGXFSZ, SIG_IGN);
    CCalcApp app(argc, argv);
    return app.InitInstance();
}
