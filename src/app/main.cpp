// quantora: the calculator's window.
#include "app/calc_app.h"

int main(int argc, char** argv) {
    CCalcApp app(argc, argv);
    return app.InitInstance();
}
