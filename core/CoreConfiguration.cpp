// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CoreConfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <filesystem>
#include <map>
#include <optional>

namespace {

// Finds, reads and checks the configuration file. Current asks DefaultFilePath for the path and
// hands it to ReadFile, which collects the [keys] section into a map and then checks the values
// one by one against the table of rules. The first problem found is thrown with the file's path,
// so a caller gets either a complete configuration or an exception.
struct KeyRule {
    const char* name;
    QString FixedKeyStrings::*field;
    int length;
};

const KeyRule kFixedKeys[] = {
    {"FileKeyString", &FixedKeyStrings::fileKeyString, 40},
    {"PasswordCheckTag", &FixedKeyStrings::passwordCheckTag, 40},
    {"ArticleTag", &FixedKeyStrings::articleTag, 40},
    {"TitleTag", &FixedKeyStrings::titleTag, 40},
    {"BodyTag", &FixedKeyStrings::bodyTag, 40},
    {"LastNotebookTag", &FixedKeyStrings::lastNotebookTag, 39},
};

// Never returns, so callers can go on below it as if their check had passed.
[[noreturn]] void Fail(const QString& path, const QString& problem)
{
    throw ConfigurationError(QStringLiteral("Configuration file \"%1\": %2").arg(path, problem).toStdString());
}

// The key=value lines of the [keys] section.
std::map<QString, QString> ReadKeysSection(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail(path, "cannot be read (" + file.errorString() + ")");
    std::map<QString, QString> values;
    // Empty until the first header, so lines above it are ignored.
    QString section;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // Split at the first =, so "Name = a=b" gives the value "a=b". A line that begins with =
        // has no name and is dropped, and a name given twice keeps its last value.
        const qsizetype equals = line.indexOf('=');
        if (section == "keys" && equals > 0)
            values[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    return values;
}

bool IsKeyStringForm(const QString& value, int length)
{
    // The length is compared first, so value[0] is read only when there is a character; this
    // relies on every length in the table being above zero.
    if (value.size() != length || !(value[0] >= 'A' && value[0] <= 'Z'))
        return false;
    // Compared with ASCII ranges, so accented capitals and digits of other scripts are refused.
    for (QChar c : value)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

QString Required(const std::map<QString, QString>& values, const QString& path, const char* key)
{
    const auto found = values.find(key);
    if (found == values.end())
        Fail(path, QStringLiteral("key \"%1\" is missing from section [keys]").arg(key));
    return found->second;
}

} // namespace

CoreConfiguration CoreConfiguration::ReadFile(const QString& path)
{
    const auto values = ReadKeysSection(path);
    CoreConfiguration config;
    QSet<QString> seen;
    for (const KeyRule& rule : kFixedKeys) {
        const QString value = Required(values, path, rule.name);
        if (!IsKeyStringForm(value, rule.length))
            Fail(path,
                 QStringLiteral("key \"%1\" must be %2 capital letters and digits, "
                                "beginning with a letter")
                     .arg(rule.name)
                     .arg(rule.length));
        // Every fixed key must differ from those before it in the table; the message names the
        // later of two equal ones.
        if (seen.contains(value))
            Fail(path, QStringLiteral("key \"%1\" repeats another key's value").arg(rule.name));
        seen.insert(value);
        // The rule's member pointer picks the field, so a new key needs only a new row in the
        // table.
        config.keys.*rule.field = value;
    }
    config.defaultPassword = Required(values, path, "DefaultPassword");
    if (config.defaultPassword.isEmpty())
        Fail(path, "key \"DefaultPassword\" must not be empty");
    return config;
}

QStringList CoreConfiguration::SearchedFilePaths()
{
    const QString name = QStringLiteral("/quillsafe.conf");
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the current folder takes the place of the program's.
    const auto programFolder = error ? std::filesystem::path(".") : program.parent_path();
    return {
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quillsafe" + name,
        QStringLiteral(QUILLSAFE_SYSTEM_CONFIG_DIR) + name,
        QString::fromStdString(programFolder.string()) + name,
    };
}

QString CoreConfiguration::DefaultFilePath()
{
    // A path named in the environment is taken without looking whether it exists, so a wrong one
    // is reported by ReadFile and not passed over for another file.
    const QByteArray named = qgetenv("QUILLSAFE_CONFIG");
    if (!named.isEmpty())
        return QString::fromLocal8Bit(named);
    const QStringList searched = SearchedFilePaths();
    for (const QString& path : searched)
        if (QFileInfo(path).isFile())
            return path;
    // Depends on the order in SearchedFilePaths: the system's folder must stay second.
    return searched[1]; // where an installation puts it: the message names that
}

const CoreConfiguration& CoreConfiguration::Current()
{
    // Later changes to the file or the environment are not seen. If ReadFile throws, nothing is
    // kept and the next call tries again.
    static const CoreConfiguration current = ReadFile(DefaultFilePath());
    return current;
}
