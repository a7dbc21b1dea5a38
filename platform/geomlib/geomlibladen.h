// The programs' access to libgeomlib.so: the library is opened from the program folder at the first
// call of one of its routines and searched by name (and version) on its own handle, never linked, so
// that zev2's routine of the same name cannot stand in for it. A library that cannot be opened, or
// lacks a routine, is a run-time error at the call: Ladefehler. No Qt.
//
// Inputs pass by value (the library never changes them), results by reference; the meaning of the
// points and flags is that of geomlib.h. Angles of arcs in radians, of kdatdeg in degrees.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace geomlib {

class Ladefehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// File name of the library in the program folder.
inline constexpr const char* bibliotheksname = "libgeomlib.so";

void lschnittpunktn(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                    double& x, double& y, int16_t& flag);
void klschnittpunktneu(double x1, double y1, double x2, double y2, double cx, double cy, double r, double a1,
                       double a2, double& ix1, double& iy1, int16_t& ok1, double& ix2, double& iy2,
                       int16_t& ok2);
void kschnittpunkt(double cx1, double cy1, double r1, double a11, double a12, double cx2, double cy2,
                   double r2, double a21, double a22, double& ix1, double& iy1, int16_t& ok1, double& ix2,
                   double& iy2, int16_t& ok2);
void kdatdeg(double cx, double cy, double r, double winkel, double& x, double& y);

// The library file the next loading uses: by default <folder of the running executable>/libgeomlib.so.
// Tests point it elsewhere (an empty path restores the default); an open library is closed first.
void setzebibliothek(const std::string& pfad);

} // namespace geomlib
