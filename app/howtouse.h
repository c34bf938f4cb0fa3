// The How to Use help box's caption and text.
#pragma once

#include <string>

const char* HowToUseCaption();
std::string HowToUseText();
