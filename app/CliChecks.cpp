/*
 * Adapts base::NumberArg to CLI11 validators, for which an empty string means the value is
 * accepted and other text is the refusal shown.
 */
#include "app/CliChecks.h"

#include <string>

CLI::Validator NumberCheck(base::NumberArg limits) {
    // limits is captured by copy.
    return CLI::Validator(
        [limits](std::string& text) {
            return limits.Parse(text) ? std::string() : limits.Refusal(text);
        },
        limits.Expected());
}

CLI::Validator SeedCheck() {
    return CLI::Validator(
        [](std::string& text) {
            return base::NumberArg::ParseSeed(text)
                       ? std::string()
                       : "expected a whole number from 0 to 18446744073709551615, found " + text;
        },
        "SEED");
}
