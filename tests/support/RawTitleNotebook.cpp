// SPDX-License-Identifier: GPL-3.0-or-later
#include "RawTitleNotebook.h"

#include "core/CoreConfiguration.h"
#include "core/NOTEBOOK_CORE.h"
#include "crypto/PasswordKey.h"

#include <stdexcept>

// Builds the notebook's document as text, tag by tag, and saves it through the core, throwing if
// that fails. The titles stay std::string up to their encryption, because a detour through QString
// would change bytes that are not valid text.
void WriteRawTitleNotebook(const QString& path, const std::vector<std::string>& titles)
{
    NOTEBOOK_CORE core;
    const PasswordKey key(CoreConfiguration::Current().keys, core.m_defaultPassword);
    const std::string article = core.m_articleTag.toStdString(), title = core.m_titleTag.toStdString(),
                      body = core.m_bodyTag.toStdString();
    std::string document = "<" + core.m_applicationName.toStdString() + ">";
    // Bodies are numbered from one, so titles[0] goes with "body 1". With no titles only the empty
    // root element is written.
    for (std::size_t i = 0; i < titles.size(); ++i)
        document += "<" + article + "><" + title + ">" + key.EncryptToHex(titles[i]) + "</" + title + "><" + body + ">"
            + core.EncryptBytes("body " + std::to_string(i + 1), {}) + "</" + body + "></" + article + ">";
    if (!core.SaveDocumentText(path, document + "</" + core.m_applicationName.toStdString() + ">"))
        throw std::runtime_error("cannot write the notebook of raw titles");
}
