/*
 * Converts article bodies between stored RTF, plain text and the bytes of a body file, handing a
 * refused body back as an empty optional with its reason.
 */
#include "BodyText.h"

#include "richtext/RtfText.h"
#include "richtext/StorableBody.h"

QString PlainTextOfBody(const std::string& rtf)
{
    return PlainTextOfRtf(rtf);
}

std::string BodyOfPlainText(const std::string& text)
{
    return RtfFromPlainText(QString::fromStdString(text));
}

std::optional<std::string> StorableBodyOfFile(const std::string& bytes, std::string& refusal)
{
    StorableBody body = StorableBody::From(bytes);
    if (body.Refused()) {
        refusal = body.refusal.toStdString();
        return std::nullopt;
    }
    return std::move(body.bytes);
}
