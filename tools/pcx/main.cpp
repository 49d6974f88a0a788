// brickfall-pcx IN OUT: a PNG as an 8-bit PCX in the game's palette, or a PCX as a PNG the way
// the game shows it.
#include <string>

#include "common/command_line.h"
#include "common/game_directory_option.h"
#include "pcx/conversion.h"
#include "pcx/options.h"

namespace {

cli::Program program()
{
    return {"brickfall-pcx", "IN OUT",
            "Writes a PNG picture as an 8-bit PCX in the game's palette, or a PCX picture as a PNG the way\n"
            "the game shows it; which way follows from what IN is.",
            {cli::gameDirectoryOption(),
             {"palette", 'p', "PICTURE", "take the palette from this PCX (by default the game's)"},
             {"dither", 'D', "HOW", "none (the default), ordered or diffusion"},
             {"transparent", 't', "COLOUR", "alpha, or a colour as #RRGGBB, is see-through: index 0"},
             {"check", 'c', {}, "print how far the colours moved"}},
            2,
            2,
            conversionHelp()};
}

}  // namespace

int main(int argc, char** argv)
{
    const cli::Program about = program();
    const cli::ParseResult parsed = cli::parseCommandLine(about, argc, argv);
    if (!parsed.run)
        return parsed.exitStatus;
    ConversionOptions options;
    std::string problem;
    if (!optionsFrom(parsed.line, options, problem))
        return cli::usageError(about, problem);
    if (options.palette.empty())  // the game's palette, from its game directory
        if (const int status = cli::useGameDirectoryFrom(about, parsed.line, 2); status != 0)
            return status;
    return cli::finishStandardOutput(about, convertPicture(parsed.line.operands[0], parsed.line.operands[1], options), 1);
}
