// The one pause of the programs (splash picture, flashes of a pressed button). Setting
// QUENZEL_NOPAUSE to a non-empty value makes every pause zero length, for tests.
#pragma once

namespace platform {

// Waits `seconds` without letting window events run.
void pausieren(double seconds);

} // namespace platform
