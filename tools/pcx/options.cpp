// Reading brickfall-pcx's options.
#include "pcx/options.h"

#include "common/game_directory_option.h"
#include "platform/message_text.h"

namespace {

// The leading # may be left out. `colour` is written only when the whole text is good.
bool hexColour(const std::string& text, Rgb& colour)
{
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // This check keeps std::stoi from throwing below, and refuses what it would accept by itself,
    // such as a sign, a space or a digit pair cut short by another letter.
    if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    // Two digits for each channel: in "#FF8000" channel 1 takes the digits from position 2, "80",
    // which is 128.
    for (std::size_t c = 0; c < 3; ++c)
        colour[c] = static_cast<std::uint8_t>(std::stoi(digits.substr(c * 2, 2), nullptr, 16));
    return true;
}

}  // namespace

// An option that is not on the line leaves its field as it was, so the defaults are those of
// ConversionOptions. After a false return the options read earlier are already stored, and the
// caller should drop the whole set.
bool optionsFrom(const cli::CommandLine& line, ConversionOptions& options, std::string& problem)
{
    // An empty value counts as no --palette at all, because the later steps test for an empty
    // string to choose the game's own.
    if (const auto palette = line.value("palette"))
        options.palette = *palette;
    if (const auto dither = line.value("dither")) {
        if (*dither == "none")
            options.dither = Dither::None;
        else if (*dither == "ordered")
            options.dither = Dither::Ordered;
        else if (*dither == "diffusion")
            options.dither = Dither::Diffusion;
        else {
            problem = "--dither takes none, ordered or diffusion, not '" + messageText(*dither, 60) + "'";
            return false;
        }
    }
    // Without the option the kind stays None, and quantise then gives no pixel index 0.
    if (const auto seeThrough = line.value("transparent")) {
        if (*seeThrough == "alpha")
            options.seeThrough.kind = SeeThrough::Kind::Alpha;
        else if (hexColour(*seeThrough, options.seeThrough.colour))
            options.seeThrough.kind = SeeThrough::Kind::Colour;
        else {
            problem = "--transparent takes alpha or a colour as #RRGGBB, not '" + messageText(*seeThrough, 60) + "'";
            return false;
        }
    }
    options.check = line.has("check");
    return true;
}

// Several figures here repeat the code and must change with it: 65535 is kMostPixels in the
// conversion, "under half" is kAlphaSeeThrough, and the names of the dithers are those that
// optionsFrom accepts.
std::string conversionHelp()
{
    return "PNG to PCX: each colour becomes the palette entry that looks nearest to it (in OKLab, a space\n"
           "where equal distances look alike); a colour the palette holds stays exactly as it is. Index 0,\n"
           "which the game leaves out when it draws, is used only for see-through pixels: with\n"
           "--transparent alpha those whose alpha is under half, with --transparent #RRGGBB those of that\n"
           "colour. Use it for sprites; a background must have none. --dither ordered mixes neighbouring\n"
           "shades in a fixed pattern; --dither diffusion passes each pixel's error on to the next ones,\n"
           "best for photographs. A picture may have at most 65535 pixels; a screen is 320 x 200.\n"
           "PCX to PNG: the pixels as the game decodes them, in the colours it shows them in; index 0 is\n"
           "see-through with --transparent alpha, or the --transparent colour.\n"
           "--check prints how far the colours moved: 1 is about the least difference that the eye sees\n"
           "between two colours side by side (hundredths of OKLab's unit).\n"
           "The palette is read as the game reads it, from the 768-byte colour table that ends the\n"
           "--palette picture, or else the game's own: data\\STATUS.PCX of the game directory.\n\n" +
           cli::gameDirectoryHelp() + "\n"
           "Exit status: 0 OUT was written; 1 it was not (the reason on standard error); 2 a bad command line.";
}
