// The rounding routines of the geometry library, as the programs load them: on random corners every
// fillet touches both trimmed elements (ends joined within 1e-9, directions within 1e-6), keeps the
// far ends and a fixed radius, and every reshape keeps the far ends and joins without a bend; a
// refusal changes nothing. Junction types and bends in a table.
#include "geomlib.h"
#include "geomlibladen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double joinTol = 1e-9;
constexpr double tangentTol = 1e-6;

struct P {
    double x, y;
};

P ptOnArc(const double* a, double w) { return {a[0] + a[2] * std::cos(w), a[1] + a[2] * std::sin(w)}; }
P arcStart(const double* a) { return ptOnArc(a, a[3]); }
P arcEnd(const double* a) { return ptOnArc(a, a[4]); }
double dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }
double sweep(double a1, double a2) {
    double s = std::fmod(a2 - a1, 2 * pi);
    if (s <= 0)
        s += 2 * pi;
    return s;
}
// Unit tangent of the circle at angle w (counter-clockwise).
P tangent(double w) { return {-std::sin(w), std::cos(w)}; }
double crossAbs(P a, P b) { return std::fabs(a.x * b.y - a.y * b.x); }

class Rundung : public ::testing::Test {
  protected:
    void SetUp() override { geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH); }
    const geomlib::Rundungsroutinen& lib() { return geomlib::rundung(); }
    std::mt19937 rng{20261217};
    double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; }

    // An arc with one end at j: random centre, sweep 0.3..2.5, j at its start or end.
    void arcAt(P j, double* a) {
        const double r = uni(0.5, 5);
        const double w = uni(0, 2 * pi);
        a[0] = j.x - r * std::cos(w);
        a[1] = j.y - r * std::sin(w);
        a[2] = r;
        const double s = uni(0.3, 2.5);
        if (coin()) {
            a[3] = w;
            a[4] = std::fmod(w + s, 2 * pi);
        } else {
            a[3] = std::fmod(w - s + 2 * pi, 2 * pi);
            a[4] = w;
        }
        // The junction lies exactly at j (the computed end).
        const P e = std::fabs(a[3] - w) < 1e-15 ? arcStart(a) : arcEnd(a);
        jx = e.x, jy = e.y;
    }
    double jx = 0, jy = 0;
};

// Junction end and far end of an arc, given the junction point before the call.
bool atStart(const double* a, P j) { return dist(arcStart(a), j) < dist(arcEnd(a), j); }

// One fillet end of f within joinTol of p, with its tangent parallel to dir.
void expectJoined(const double* f, P p, P dir, const char* what) {
    const P s = arcStart(f);
    const P e = arcEnd(f);
    const bool beiStart = dist(s, p) < dist(e, p);
    EXPECT_LE(std::min(dist(s, p), dist(e, p)), joinTol) << what;
    EXPECT_LE(crossAbs(tangent(beiStart ? f[3] : f[4]), dir), tangentTol) << what;
}

TEST_F(Rundung, ArcLineFilletsTouchBothElementsAndKeepFarEndsAndRadius) {
    int done = 0;
    for (int n = 0; n < 3000; ++n) {
        const P j{uni(-10, 10), uni(-10, 10)};
        double arc[5];
        arcAt(j, arc);
        const P jj{jx, jy};
        const double len = uni(0.5, 8);
        const double w = uni(0, 2 * pi);
        double lin[4];
        const P far{jj.x + len * std::cos(w), jj.y + len * std::sin(w)};
        const bool lineJAtStart = coin();
        if (lineJAtStart)
            lin[0] = jj.x, lin[1] = jj.y, lin[2] = far.x, lin[3] = far.y;
        else
            lin[0] = far.x, lin[1] = far.y, lin[2] = jj.x, lin[3] = jj.y;
        double a[5], l[4];
        std::memcpy(a, arc, sizeof a);
        std::memcpy(l, lin, sizeof l);
        double f[5] = {0, 0, 0, 0, 0};
        const double rr = uni(0.01, 1.0);
        f[2] = rr;
        int16_t flag = 7;
        lib().klrund(&a[0], &a[1], &a[2], &a[3], &a[4], &l[0], &l[1], &l[2], &l[3], &f[0], &f[1], &f[2], &f[3],
                     &f[4], &flag);
        EXPECT_EQ(f[2], rr);
        if (flag != 0) {
            EXPECT_EQ(flag, 1);
            EXPECT_EQ(std::memcmp(a, arc, sizeof a), 0);
            EXPECT_EQ(std::memcmp(l, lin, sizeof l), 0);
            continue;
        }
        ++done;
        const bool arcJAtStart = atStart(arc, jj);
        // Far ends bit-identical, centre and radius kept.
        EXPECT_EQ(a[0], arc[0]);
        EXPECT_EQ(a[1], arc[1]);
        EXPECT_EQ(a[2], arc[2]);
        EXPECT_EQ(arcJAtStart ? a[4] : a[3], arcJAtStart ? arc[4] : arc[3]);
        if (lineJAtStart)
            EXPECT_TRUE(l[2] == far.x && l[3] == far.y);
        else
            EXPECT_TRUE(l[0] == far.x && l[1] == far.y);
        const P lj = lineJAtStart ? P{l[0], l[1]} : P{l[2], l[3]};
        const double aj = arcJAtStart ? a[3] : a[4];
        expectJoined(f, ptOnArc(a, aj), tangent(aj), "arc");
        expectJoined(f, lj, {l[2] - l[0], l[3] - l[1]}, "line");
        EXPECT_GT(sweep(f[3], f[4]), 0);
        EXPECT_LE(sweep(f[3], f[4]), pi + 1e-12);
        for (double v : f)
            EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_GT(done, 1000);
}

class ArcArc : public Rundung {
  protected:
    // Two arcs meeting at a random point.
    void pair(double* A, double* B, P& j) {
        const P j0{uni(-10, 10), uni(-10, 10)};
        arcAt(j0, A);
        j = {jx, jy};
        arcAt(j, B);
        // B's junction end, as computed, lies within 1e-15 of A's: meets in the routines' sense.
    }
};

using Fillet = geomlib_ausrundung_t;

void checkArcArcFillet(const double* A0, const double* B0, const double* A, const double* B, const double* f,
                       P j) {
    const bool aS = atStart(A0, j);
    const bool bS = atStart(B0, j);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(A[k], A0[k]);
        EXPECT_EQ(B[k], B0[k]);
    }
    EXPECT_EQ(aS ? A[4] : A[3], aS ? A0[4] : A0[3]);
    EXPECT_EQ(bS ? B[4] : B[3], bS ? B0[4] : B0[3]);
    const double aj = aS ? A[3] : A[4];
    const double bj = bS ? B[3] : B[4];
    expectJoined(f, ptOnArc(A, aj), tangent(aj), "A");
    expectJoined(f, ptOnArc(B, bj), tangent(bj), "B");
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(std::isfinite(f[k]) && std::isfinite(A[k]) && std::isfinite(B[k]));
}

TEST_F(ArcArc, FixedRadiusFilletsTouchBothArcsAndKeepFarEndsAndRadius) {
    for (Fillet* routine : {lib().sround2, lib().sround22x}) {
        int done = 0, gleichsinnig = 0;
        for (int n = 0; n < 3000; ++n) {
            double A0[5], B0[5];
            P j;
            pair(A0, B0, j);
            double A[5], B[5], f[5] = {};
            std::memcpy(A, A0, sizeof A);
            std::memcpy(B, B0, sizeof B);
            const double rr = uni(0.01, 1.0);
            f[2] = rr;
            int16_t flag = 3;
            routine(&A[0], &A[1], &A[2], &A[3], &A[4], &B[0], &B[1], &B[2], &B[3], &B[4], &f[0], &f[1], &f[2],
                    &f[3], &f[4], &flag);
            EXPECT_EQ(f[2], rr);
            if (flag != 0) {
                EXPECT_EQ(std::memcmp(A, A0, sizeof A), 0);
                EXPECT_EQ(std::memcmp(B, B0, sizeof B), 0);
                continue;
            }
            ++done;
            checkArcArcFillet(A0, B0, A, B, f, j);
            // For types 1 and 2 the fillet runs the same way round as both arcs: it meets them start
            // to end, never start to start or end to end.
            double a[5], b[5], bend = 0;
            int16_t typ = 0;
            std::memcpy(a, A0, sizeof a);
            std::memcpy(b, B0, sizeof b);
            lib().gettyp2(&a[0], &a[1], &a[2], &a[3], &a[4], &b[0], &b[1], &b[2], &b[3], &b[4], &typ, &bend);
            if (std::abs(typ) <= 2) {
                const P fs = arcStart(f), fe = arcEnd(f);
                for (const double* x : {A, B}) {
                    EXPECT_GT(dist(fs, arcStart(x)), 1e-6);
                    EXPECT_GT(dist(fe, arcEnd(x)), 1e-6);
                }
                ++gleichsinnig;
            }
        }
        EXPECT_GT(done, 800);
        EXPECT_GT(gleichsinnig, 100);
    }
}

TEST_F(ArcArc, ChosenRadiusFilletsTouchBothArcsAndKeepHalfOfEach) {
    for (Fillet* routine : {lib().runder1c, lib().sroundm1}) {
        int done = 0;
        for (int n = 0; n < 2000; ++n) {
            double A0[5], B0[5];
            P j;
            pair(A0, B0, j);
            int16_t typ = 0;
            double bend = 0;
            double a[5], b[5];
            std::memcpy(a, A0, sizeof a);
            std::memcpy(b, B0, sizeof b);
            lib().gettyp2(&a[0], &a[1], &a[2], &a[3], &a[4], &b[0], &b[1], &b[2], &b[3], &b[4], &typ, &bend);
            ASSERT_NE(typ, 0);
            double A[5], B[5], f[5] = {1.0, 0, 0, 0, 0};
            std::memcpy(A, A0, sizeof A);
            std::memcpy(B, B0, sizeof B);
            int16_t flag = typ;
            routine(&A[0], &A[1], &A[2], &A[3], &A[4], &B[0], &B[1], &B[2], &B[3], &B[4], &f[0], &f[1], &f[2],
                    &f[3], &f[4], &flag);
            if (flag != 0) {
                EXPECT_EQ(std::memcmp(A, A0, sizeof A), 0);
                EXPECT_EQ(std::memcmp(B, B0, sizeof B), 0);
                continue;
            }
            EXPECT_TRUE(routine == lib().sroundm1 || std::abs(typ) <= 2);
            ++done;
            EXPECT_GT(f[2], 0);
            checkArcArcFillet(A0, B0, A, B, f, j);
            EXPECT_GE(sweep(A[3], A[4]), 0.5 * sweep(A0[3], A0[4]) - 1e-9);
            EXPECT_GE(sweep(B[3], B[4]), 0.5 * sweep(B0[3], B0[4]) - 1e-9);
        }
        EXPECT_GT(done, 300);
    }
}

TEST_F(ArcArc, ReshapesKeepFarEndsAndJoinWithoutBend) {
    const geomlib_runde_t* routines[] = {lib().runde1b, lib().runde2b, lib().runde3b,
                                         lib().runde3bc, lib().runde4b, lib().runde4bc};
    for (const geomlib_runde_t* routine : routines) {
        int done = 0;
        for (int n = 0; n < 1000; ++n) {
            double A0[5], B0[5];
            P j;
            pair(A0, B0, j);
            const P farA = atStart(A0, j) ? arcEnd(A0) : arcStart(A0);
            const P farB = atStart(B0, j) ? arcEnd(B0) : arcStart(B0);
            double A[5], B[5];
            std::memcpy(A, A0, sizeof A);
            std::memcpy(B, B0, sizeof B);
            int16_t flag = 5, typ = 2;
            routine(&A[0], &A[1], &A[2], &A[3], &A[4], &B[0], &B[1], &B[2], &B[3], &B[4], &flag, &typ);
            EXPECT_EQ(typ, 2);
            if (flag != 0) {
                EXPECT_EQ(std::memcmp(A, A0, sizeof A), 0);
                EXPECT_EQ(std::memcmp(B, B0, sizeof B), 0);
                continue;
            }
            ++done;
            if (routine == lib().runde1b) {
                EXPECT_EQ(std::memcmp(A, A0, sizeof A), 0);
            }
            if (routine == lib().runde3b) {
                EXPECT_EQ(std::memcmp(B, B0, sizeof B), 0);
            }
            // Far ends kept; the other ends meet at the junction with one tangent.
            const double da = std::min(dist(arcStart(A), farA), dist(arcEnd(A), farA));
            const double db = std::min(dist(arcStart(B), farB), dist(arcEnd(B), farB));
            EXPECT_LE(da, joinTol);
            EXPECT_LE(db, joinTol);
            const bool aJS = dist(arcStart(A), farA) > dist(arcEnd(A), farA);
            const bool bJS = dist(arcStart(B), farB) > dist(arcEnd(B), farB);
            const double aj = aJS ? A[3] : A[4];
            const double bj = bJS ? B[3] : B[4];
            EXPECT_LE(dist(ptOnArc(A, aj), ptOnArc(B, bj)), joinTol);
            EXPECT_LE(dist(ptOnArc(A, aj), j), joinTol);
            EXPECT_LE(crossAbs(tangent(aj), tangent(bj)), tangentTol);
            int16_t t2 = 0;
            double bend = 1;
            lib().gettyp2(&A[0], &A[1], &A[2], &A[3], &A[4], &B[0], &B[1], &B[2], &B[3], &B[4], &t2, &bend);
            EXPECT_LE(bend, tangentTol);
        }
        EXPECT_GT(done, 300);
    }
}

TEST_F(Rundung, KlinerKeepsTheLineAndContinuesItWithoutBend) {
    int done = 0;
    for (int n = 0; n < 2000; ++n) {
        const P j0{uni(-10, 10), uni(-10, 10)};
        double arc[5];
        arcAt(j0, arc);
        const P j{jx, jy};
        const P farA = atStart(arc, j) ? arcEnd(arc) : arcStart(arc);
        const double w = uni(0, 2 * pi);
        double lin[4] = {j.x + 3 * std::cos(w), j.y + 3 * std::sin(w), j.x, j.y};
        double a[5], l[4];
        std::memcpy(a, arc, sizeof a);
        std::memcpy(l, lin, sizeof l);
        int16_t flag = 7;
        lib().kliner(&a[0], &a[1], &a[2], &a[3], &a[4], &l[0], &l[1], &l[2], &l[3], &flag);
        EXPECT_EQ(std::memcmp(l, lin, sizeof l), 0);
        if (flag != 0) {
            EXPECT_EQ(std::memcmp(a, arc, sizeof a), 0);
            continue;
        }
        ++done;
        const bool jS = dist(arcStart(a), farA) > dist(arcEnd(a), farA);
        EXPECT_LE(dist(jS ? arcEnd(a) : arcStart(a), farA), joinTol);
        const double aj = jS ? a[3] : a[4];
        EXPECT_LE(dist(ptOnArc(a, aj), j), joinTol);
        EXPECT_LE(crossAbs(tangent(aj), {lin[2] - lin[0], lin[3] - lin[1]}) / 3, tangentTol);
        int16_t typ = 0;
        double bend = 1;
        lib().getkl2(&a[0], &a[1], &a[2], &a[3], &a[4], &l[0], &l[1], &l[2], &l[3], &typ, &bend);
        EXPECT_EQ(typ, 1);
        EXPECT_LE(bend, tangentTol);
    }
    EXPECT_GT(done, 1500);
}

// Quarter arcs of radius 1 around fixed centres, and the type and bend of their junction.
struct TypFall {
    const char* name;
    double A[5];
    double B[5];
    int16_t typ;
    double bend;
};

TEST_F(Rundung, JunctionTypesAndBends) {
    const TypFall faelle[] = {
        // A runs counter-clockwise into B, which goes on counter-clockwise: same sense, a left kink.
        {"same sense, tangent", {0, 0, 1, 0, pi / 2}, {0, 0.5, 0.5, pi / 2, pi / 2 + 1}, 1, 0},
        // Same sense, the path turns left (with both arcs) or right (against them) by 90 degrees.
        {"same sense, left kink", {0, 0, 1, 0, pi / 2}, {0.5, 1, 0.5, pi, pi + 1}, 1, pi / 2},
        // The same pair named the other way round: A's start meets B's end, the way turns right.
        {"same sense, A's start to B's end", {0.5, 1, 0.5, pi, pi + 1}, {0, 0, 1, 0, pi / 2}, -2, pi / 2},
        {"same sense, right kink", {0, 0, 1, 0, pi / 2}, {-0.5, 1, 0.5, 0, 1}, -3, pi / 2},
        // S-bend: A ends at (0,1) where B (centre (0,2)) also ends.
        {"S-bend, tangent", {0, 0, 1, 0, pi / 2}, {0, 2, 1, 3 * pi / 2 - 1, 3 * pi / 2}, 4, 0},
        {"no junction", {0, 0, 1, 0, pi / 2}, {5, 5, 1, 0, 1}, 0, 0},
    };
    for (const TypFall& f : faelle) {
        double A[5], B[5];
        std::memcpy(A, f.A, sizeof A);
        std::memcpy(B, f.B, sizeof B);
        int16_t typ = 9;
        double bend = 9;
        lib().gettyp2(&A[0], &A[1], &A[2], &A[3], &A[4], &B[0], &B[1], &B[2], &B[3], &B[4], &typ, &bend);
        EXPECT_EQ(typ == 0 || f.typ < 0 ? typ : std::abs(typ), f.typ) << f.name;
        EXPECT_NEAR(bend, f.bend, 1e-12) << f.name;
    }
    // A left turn of 90 degrees between a line and a quarter arc, and no junction at all.
    double arc[5] = {0, 1, 1, 3 * pi / 2, 0};  // from (0,0) to (1,1)
    double lin[4] = {0, -3, 0, 0};              // arriving at (0,0) going up: the arc leaves to the right
    int16_t typ = 0;
    double bend = 0;
    lib().getkl2(&arc[0], &arc[1], &arc[2], &arc[3], &arc[4], &lin[0], &lin[1], &lin[2], &lin[3], &typ, &bend);
    EXPECT_EQ(typ, 1);
    EXPECT_NEAR(bend, pi / 2, 1e-12);
    lin[2] = 0.5;
    lib().getkl2(&arc[0], &arc[1], &arc[2], &arc[3], &arc[4], &lin[0], &lin[1], &lin[2], &lin[3], &typ, &bend);
    EXPECT_EQ(typ, 0);
}

TEST_F(Rundung, FixedRadiusRefusalsAndNonFiniteInputsChangeNothing) {
    double A[5] = {0, 0, 1, 0, pi / 2};
    double B[5] = {5, 5, 1, 0, 1};  // no junction
    double f[5] = {0, 0, 0.3, 0, 0};
    int16_t flag = 1;
    lib().sround22x(&A[0], &A[1], &A[2], &A[3], &A[4], &B[0], &B[1], &B[2], &B[3], &B[4], &f[0], &f[1], &f[2],
                    &f[3], &f[4], &flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(f[2], 0.3);
    // sround2 refuses type 0 on entry; sround22x takes it.
    double C[5] = {0, 0, 1, 0, pi / 2};
    double D[5] = {0, 0.5, 0.5, pi / 2, pi / 2 + 1};
    flag = 0;
    lib().sround2(&C[0], &C[1], &C[2], &C[3], &C[4], &D[0], &D[1], &D[2], &D[3], &D[4], &f[0], &f[1], &f[2],
                  &f[3], &f[4], &flag);
    EXPECT_EQ(flag, 1);
    double nan = std::nan("");
    double E[5] = {0, 0, nan, 0, 1};
    double L[4] = {1, 0, 3, 0};
    flag = 0;
    lib().klrund(&E[0], &E[1], &E[2], &E[3], &E[4], &L[0], &L[1], &L[2], &L[3], &f[0], &f[1], &f[2], &f[3], &f[4],
                 &flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(L[0], 1);
}

} // namespace
