// The editor's start-up check: a second start while the editor runs wakes the running one, and a
// wrong start argument ends the program. The caller ends the program when told to.
#pragma once

#include "topdat.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

namespace editorservices {

enum class Startentscheidung {
    weiter,  // go on starting
    beenden, // end the program now, without a message
};

// How the check sees the other processes; by default the platform's window layer.
struct Instanzdienste {
    std::function<bool()> andereInstanz;
    std::function<int32_t(const QString& titel)> findeFenster;
    std::function<bool(int32_t handle)> zeigeFenster;

    static Instanzdienste plattform();
};

// `argumente` are the start arguments (argv[1..]). Fills `programmordner` and the kept lines of
// `top` (top.dat).
Startentscheidung startcheck(const QStringList& argumente, std::string& programmordner, topdat::TopDat& top,
                             const Instanzdienste& dienste = Instanzdienste::plattform());

} // namespace editorservices
