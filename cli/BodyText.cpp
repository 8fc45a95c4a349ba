#include "BodyText.h"

#include "richtext/RtfText.h"

QString PlainTextOfBody(const std::string& rtf)
{
    return PlainTextOfRtf(rtf);
}

std::string BodyOfPlainText(const std::string& text)
{
    return RtfFromPlainText(QString::fromStdString(text));
}
