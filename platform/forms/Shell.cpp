/*
 * Starts other programs through QProcess, either detached or waited for; arguments go as a list,
 * so spaces and quotes in them need no escaping.
 */
#include <QProcess>
#include <QStringList>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Shell.h"

bool StartDetached(const String& program, const std::vector<String>& args, String* error) {
    QProcess p;
    p.setProgram(QStr(program));
    QStringList list;
    for (const String& a : args) list << QStr(a);
    p.setArguments(list);
    qint64 pid = 0;
    // True means only that the program started; its later exit status is not seen here.
    if (p.startDetached(&pid)) return true;
    if (error) *error = Format("Cannot start %s: %s", program, StdStr(p.errorString()));
    return false;
}

bool ShellOpen(const String& path, String* error) { return StartDetached("xdg-open", {path}, error); }

int RunAndWait(const String& program, const std::vector<String>& args, String* error) {
    QProcess p;
    p.setProgram(QStr(program));
    QStringList list;
    for (const String& a : args) list << QStr(a);
    p.setArguments(list);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    // -1 means no time limit, so the calling thread blocks until the program ends. A nonzero exit
    // code is still a normal end and is returned as it is.
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) {
        if (error) *error = Format("Cannot run %s: %s", program, StdStr(p.errorString()));
        return -1;
    }
    return p.exitCode();
}
