// A checksum of a picture for the window benchmarks: the same before and after any change that leaves
// the picture alone.
#pragma once

#include <QImage>

#include <cstdint>

namespace bildtest {

inline double bildabdruck(const QImage &bild) {
    uint64_t summe = 0;
    for (int y = 0; y < bild.height(); ++y) {
        const auto *zeile = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            summe = summe * 1000003u + (zeile[x] & 0xFFFFFFu);
    }
    return static_cast<double>(summe % 1000000007u);
}

} // namespace bildtest
