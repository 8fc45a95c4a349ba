#include "exchange/TreeTitle.h"

QString TreeTitle::Child(const QString& parentTitle, const QString& name)
{
    // A title is one line of text: control characters (line ends) become spaces.
    QString clean = name;
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    clean = clean.trimmed();
    if (clean.isEmpty())
        clean = QStringLiteral("Untitled");
    return parentTitle.isEmpty() ? clean : parentTitle + QStringLiteral(" / ") + clean;
}
