#include "BodyText.h"

#include "richtext/RtfText.h"

std::string PlainTextOfBody(const std::string& rtf)
{
    return PlainTextOfRtf(rtf).toStdString();
}

std::string BodyOfPlainText(const std::string& text)
{
    return RtfFromPlainText(QString::fromStdString(text));
}
