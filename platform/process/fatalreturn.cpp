// The fatal-error handlers of the lettering programs: reset wif.dat, start the editor, then end as the
// error would have ended the program.
#include "fatalreturn.h"

#include "launcher.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Longest path the handlers keep (bytes, with the terminating NUL).
constexpr std::size_t pfadlaenge = 4096;
// Most bytes of wif.dat read for its line 1; the line is a window handle of a few digits.
constexpr std::size_t wiflaenge = 256;
// Stack of the signal handlers, so that a stack overflow can still be handled (bytes).
constexpr std::size_t stapelgroesse = 64 * 1024;
// The signals of a fatal error.
constexpr std::array<int, 5> fatalesignale = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Prepared when arming; read by the handlers.
struct Plan {
    char wif[pfadlaenge] = {};
    char wifneu[pfadlaenge] = {};
    char editor[pfadlaenge] = {};
    char log[pfadlaenge] = {};
    char eintrag[3 * pfadlaenge] = {};
    std::size_t eintraglaenge = 0;
};

Plan plan;
char argument[] = "velt";
volatile std::sig_atomic_t scharf = 0;
std::terminate_handler vorherigerTerminate = nullptr;
bool installiert = false;
alignas(16) char stapel[stapelgroesse];

bool kopiere(char* ziel, std::size_t platz, const QByteArray& quelle) {
    if (static_cast<std::size_t>(quelle.size()) >= platz)
        return false;
    std::memcpy(ziel, quelle.constData(), static_cast<std::size_t>(quelle.size()));
    ziel[quelle.size()] = '\0';
    return true;
}

bool schreibeAlles(int fd, const char* daten, std::size_t laenge) {
    while (laenge > 0) {
        const ssize_t n = ::write(fd, daten, laenge);
        if (n <= 0)
            return false;
        daten += n;
        laenge -= static_cast<std::size_t>(n);
    }
    return true;
}

// wif.dat: line 1 as read, then "0". Left alone when it has no complete line 1.
void setzeWifZurueck() {
    const int lesen = ::open(plan.wif, O_RDONLY | O_CLOEXEC);
    if (lesen < 0)
        return;
    char puffer[wiflaenge];
    const ssize_t n = ::read(lesen, puffer, sizeof puffer);
    ::close(lesen);
    if (n <= 0)
        return;
    std::size_t zeile1 = 0;
    while (zeile1 < static_cast<std::size_t>(n) && puffer[zeile1] != '\r' && puffer[zeile1] != '\n')
        ++zeile1;
    if (zeile1 == static_cast<std::size_t>(n))
        return;
    const int schreiben = ::open(plan.wifneu, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (schreiben < 0)
        return;
    static const char rest[] = "\r\n0\r\n";
    const bool gut = schreibeAlles(schreiben, puffer, zeile1) &&
                     schreibeAlles(schreiben, rest, sizeof rest - 1) && ::fsync(schreiben) == 0;
    ::close(schreiben);
    if (!gut || ::rename(plan.wifneu, plan.wif) != 0)
        ::unlink(plan.wifneu);
}

void starteEditor() {
    if (::access(plan.editor, X_OK) != 0)
        return;
    if (plan.log[0] != '\0') {
        const int fd = ::open(plan.log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            schreibeAlles(fd, plan.eintrag, plan.eintraglaenge);
            ::close(fd);
        }
        return;
    }
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::setsid();
        char* argv[] = {plan.editor, argument, nullptr};
        ::execv(plan.editor, argv);
        ::_exit(127);
    }
}

// Runs the way back once; false when it was not armed or has run already.
bool kehreZurueck() {
    if (scharf == 0)
        return false;
    scharf = 0;
    setzeWifZurueck();
    starteEditor();
    return true;
}

void signalhandler(int signal) {
    kehreZurueck();
    // The handler was installed to run once: the signal now ends the program as it would have.
    ::raise(signal);
}

void terminatehandler() {
    kehreZurueck();
    if (vorherigerTerminate)
        vorherigerTerminate();
    std::abort();
}

void installiere() {
    if (installiert)
        return;
    installiert = true;
    stack_t s{};
    s.ss_sp = stapel;
    s.ss_size = sizeof stapel;
    ::sigaltstack(&s, nullptr);
    struct sigaction aktion {};
    aktion.sa_handler = signalhandler;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int signal : fatalesignale)
        ::sigaction(signal, &aktion, nullptr);
    vorherigerTerminate = std::set_terminate(terminatehandler);
}

} // namespace

void armEditorReturn(const QString& programFolder) {
    scharf = 0;
    const QDir ordner(programFolder);
    const QString editor = ordner.absoluteFilePath(QStringLiteral("VEL3"));
    const QString wif = ordner.absoluteFilePath(QStringLiteral("workfiles/wif.dat"));
    QByteArray eintrag =
        QJsonDocument(QJsonArray::fromStringList({QStringLiteral("start"), editor, QStringLiteral("velt")}))
            .toJson(QJsonDocument::Compact);
    eintrag += '\n';
    const QString log = launchLogActive() ? qEnvironmentVariable("QUENZEL_LAUNCH_LOG") : QString();
    if (!kopiere(plan.wif, sizeof plan.wif, QFile::encodeName(wif)) ||
        !kopiere(plan.wifneu, sizeof plan.wifneu, QFile::encodeName(wif + QStringLiteral(".neu"))) ||
        !kopiere(plan.editor, sizeof plan.editor, QFile::encodeName(editor)) ||
        !kopiere(plan.log, sizeof plan.log, QFile::encodeName(log)) ||
        !kopiere(plan.eintrag, sizeof plan.eintrag, eintrag))
        return;
    plan.eintraglaenge = static_cast<std::size_t>(eintrag.size());
    installiere();
    scharf = 1;
}

void disarmEditorReturn() {
    scharf = 0;
}

} // namespace platform
