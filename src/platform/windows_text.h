// UTF-8 and the UTF-16 of Windows' wide-character calls.
#pragma once

#include <string>
#include <string_view>

// A UTF-8 path as Windows takes it; '/' is a separator there as well.
std::wstring widePath(std::string_view utf8);

std::string utf8Of(std::wstring_view wide);
