#pragma once

#include <string>

// The GUI tests run from a folder of their own. They read the help file and the other shipped
// files from the runnable folder of the build, as the program does from its own folder, and they
// never see the user's real home folder.

// The runnable folder of this build.
std::string TheProgramFolder();

// Makes the program take the runnable folder for the folder of its executable again, after a test
// pointed it elsewhere.
void UseTheProgramFolder();

// Gives the program the tests' own environment again (a home folder of their own, no XDG
// variables), after a test gave it another.
void UseTheTestEnvironment();
