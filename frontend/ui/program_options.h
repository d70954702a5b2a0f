#pragma once
// What "Orvell-22 --version" and "Orvell-22 --help" print (the manual page is made from them).

#include <string>

std::string versionText(); // "Orvell-22 (Orvell) 1.1.0" and a line end
std::string helpText();
