// Loaded into a program under test (LD_PRELOAD): every main window the program builds appends one
// line to the file that QUENZEL_FENSTERZEUGE names, then the window is built as always. So a test
// sees from outside whether a run got as far as its window.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// QMainWindow(QWidget* parent, Qt::WindowFlags flags): the flags travel as their int.
using Erbauer = void (*)(void*, void*, int);

void bezeuge() {
    const char* datei = std::getenv("QUENZEL_FENSTERZEUGE");
    if (datei == nullptr)
        return;
    const int fd = ::open(datei, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const char zeile[] = "QMainWindow\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, zeile, std::strlen(zeile));
    ::close(fd);
}

void baue(const char* name, void* fenster, void* eltern, int flags) {
    bezeuge();
    auto echt = reinterpret_cast<Erbauer>(::dlvsym(RTLD_NEXT, name, "Qt_6"));
    if (echt == nullptr)
        echt = reinterpret_cast<Erbauer>(::dlsym(RTLD_NEXT, name));
    if (echt == nullptr)
        std::abort();
    echt(fenster, eltern, flags);
}

} // namespace

extern "C" void zeuge_c1(void* fenster, void* eltern, int flags) __asm__(
    "_ZN11QMainWindowC1EP7QWidget6QFlagsIN2Qt10WindowTypeEE");
extern "C" void zeuge_c2(void* fenster, void* eltern, int flags) __asm__(
    "_ZN11QMainWindowC2EP7QWidget6QFlagsIN2Qt10WindowTypeEE");

extern "C" __attribute__((visibility("default"))) void zeuge_c1(void* fenster, void* eltern, int flags) {
    baue("_ZN11QMainWindowC1EP7QWidget6QFlagsIN2Qt10WindowTypeEE", fenster, eltern, flags);
}
extern "C" __attribute__((visibility("default"))) void zeuge_c2(void* fenster, void* eltern, int flags) {
    baue("_ZN11QMainWindowC2EP7QWidget6QFlagsIN2Qt10WindowTypeEE", fenster, eltern, flags);
}
