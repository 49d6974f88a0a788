// brickfall-pcx's options read into ConversionOptions, and the words --help says about them.
#pragma once

#include <string>

#include "common/command_line.h"
#include "pcx/conversion.h"

// False, with `problem` saying which option is wrong, for a value it does not take.
bool optionsFrom(const cli::CommandLine& line, ConversionOptions& options, std::string& problem);

std::string conversionHelp();
