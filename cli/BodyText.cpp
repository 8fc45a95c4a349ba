#include "BodyText.h"

#include <stdexcept>

#if QUILLSAFE_HAVE_RICHTEXT
#error wire the rich-text module here
#else
std::string PlainTextOfBody(const std::string&)
{
    throw std::invalid_argument("this build has no rich-text support");
}

std::string BodyOfPlainText(const std::string&)
{
    throw std::invalid_argument("this build has no rich-text support");
}
#endif
