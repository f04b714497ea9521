/*
 * Hands out the version text that QUANTORA_VERSION fixes at compile time.
 */
#include "version.h"

const char* QuantoraVersion() {
    return QUANTORA_VERSION;
}
