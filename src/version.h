#pragma once

// The program's version text, as --version and the about texts show it.
const char* QuantoraVersion();
