#include "ui/platform/DialogScript.h"

namespace {

bool g_scripted = false;
QStringList g_unexpected;

} // namespace

void DialogScript::setScripted(bool scripted) { g_scripted = scripted; }

bool DialogScript::isScripted() { return g_scripted; }

void DialogScript::noteUnexpected(const QString& what) { g_unexpected.append(what); }

QStringList DialogScript::takeUnexpected()
{
    QStringList taken;
    taken.swap(g_unexpected);
    return taken;
}
