// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time helper over Qt Linguist's .ts files:
//   quillsafe-ts-tool pseudo SOURCE.ts OUT.ts   every text "translated" as "[!! text !!]", so that a
//                                              window run under it shows any text not wrapped for translation
//   quillsafe-ts-tool check SOURCE.ts LANG.ts   fails naming every text of SOURCE.ts that LANG.ts leaves
//                                              untranslated, or translates with other placeholders or
//                                              accelerators
// SOURCE.ts is what lupdate finds in the sources now.
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// The messages of a .ts file, in its order; nullopt when it cannot be read.
std::optional<std::vector<Message>> ReadMessages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            messages.push_back({context, {}, {}, false});
        } else if (name == u"source" && !messages.empty()) {
            messages.back().source = xml.readElementText();
        } else if (name == u"translation" && !messages.empty()) {
            const QStringView type = xml.attributes().value(QStringLiteral("type"));
            messages.back().finished = type.isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return messages;
}

bool WritePseudo(const std::vector<Message>& messages, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("en"));
    for (const Message& message : messages) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), message.context);
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), message.source);
        xml.writeTextElement(QStringLiteral("translation"), QStringLiteral("[!! %1 !!]").arg(message.source));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return file.flush();
}

// What a translation must keep of its source: the placeholders and whether
// it has a keyboard accelerator ("&&" is a plain ampersand).
QString Shape(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QStringList found;
    for (const auto& match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    QString withoutDoubled = text;
    withoutDoubled.remove(QStringLiteral("&&"));
    return found.join(u' ') + (withoutDoubled.contains(u'&') ? QStringLiteral(" &") : QString());
}

int Check(const std::vector<Message>& sources, const std::vector<Message>& translated)
{
    QHash<QString, const Message*> byKey;
    for (const Message& message : translated)
        byKey.insert(message.context + u'\x1f' + message.source, &message);
    int faults = 0;
    const auto fault = [&faults](const Message& message, const char* what) {
        std::fprintf(stderr, "%s: %s: \"%s\"\n", qPrintable(message.context), what, qPrintable(message.source));
        ++faults;
    };
    for (const Message& source : sources) {
        const Message* match = byKey.value(source.context + u'\x1f' + source.source);
        if (!match || !match->finished || match->translation.isEmpty())
            fault(source, "not translated");
        else if (Shape(match->translation) != Shape(source.source))
            fault(source, "placeholders or accelerator differ");
    }
    if (faults)
        std::fprintf(stderr, "%d texts need a translation\n", faults);
    return faults ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: quillsafe-ts-tool pseudo|check SOURCE.ts OTHER.ts\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const auto sources = ReadMessages(QString::fromLocal8Bit(argv[2]));
    if (!sources) {
        std::fprintf(stderr, "quillsafe-ts-tool: cannot read %s\n", argv[2]);
        return 1;
    }
    if (mode == u"pseudo")
        return WritePseudo(*sources, QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    const auto translated = ReadMessages(QString::fromLocal8Bit(argv[3]));
    if (mode != u"check" || !translated) {
        std::fprintf(stderr, "quillsafe-ts-tool: cannot check %s\n", argv[3]);
        return 1;
    }
    return Check(*sources, *translated);
}
