#!/usr/bin/env python3
"""Merge and subtraction against shapely: runs the case program (its path the first argument) and
checks every line it writes. A merge or subtraction that stands must give closed contours whose area
(even-odd over all rings) lies within 0.1 % of shapely's union or difference of the two objects; a
refusal must leave the drawing exactly as it was and be justified (the objects only touch, an edge
lies on an edge for the subtraction, nothing to cut). "Kontur überlappt" is justified only where the
two outlines share a piece of boundary, or where a corner of one lies on the other's outline (the
pieces beside it, shorter than the editor's end tolerance, then coincide by its rule). Cases with an
outline that crosses itself are skipped; the run fails when fewer than MINDESTANTEIL of the
operations were checked."""
import json
import subprocess
import sys

from shapely.geometry import LineString, MultiLineString, Point, Polygon
from shapely.ops import polygonize, unary_union

TOLERANZ = 0.001
# Outlines closer than this lie on each other: above the offsets of the snapped points and the
# difference of two polygonisations of one arc, below any gap the cases make on purpose.
AUFEINANDER = 1e-4
# A shared piece of boundary is this long at least: a crossing at an angle above 2 degrees runs
# within AUFEINANDER of the other outline over less.
STUECK = 50 * AUFEINANDER
# A corner this close to the other outline lies on it.
ECKE = 1e-5
MINDESTANTEIL = 0.95


def flaeche(ringe):
    """The region the rings enclose, even-odd: every face of their arrangement whose inner point a ray
    leaves across an odd number of ring segments. A contour may touch itself (through a point where
    four elements meet), its loops side by side or one inside the other."""
    ringe = [list(r) for r in ringe if len(r) >= 3]
    if not ringe:
        return Polygon()
    strecken = []
    for ring in ringe:
        for i in range(len(ring)):
            strecken.append((ring[i], ring[(i + 1) % len(ring)]))
    region = []
    for masche in polygonize(unary_union([LineString(r + [r[0]]) for r in ringe])):
        px, py = masche.representative_point().coords[0]
        kreuzungen = 0
        for (x1, y1), (x2, y2) in strecken:
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                kreuzungen += 1
        if kreuzungen % 2 == 1:
            region.append(masche)
    return unary_union(region) if region else Polygon()


def objekt(ringe):
    """An object of simple rings (None when a ring crosses itself)."""
    for ring in ringe:
        if len(ring) < 3 or not Polygon(ring).is_valid:
            return None
    return flaeche(ringe)


def umriss(ringe):
    return MultiLineString([LineString(r + [r[0]]) for r in ringe if len(r) >= 3])


def gemeinsam(fall):
    """How the two outlines meet: "stueck" when they share a piece of boundary, "ecke" when a corner
    of one lies on the other, else None."""
    a, b = umriss(fall["a"]), umriss(fall["b"])
    if a.intersection(b.buffer(AUFEINANDER)).length >= STUECK:
        return "stueck"
    for eigen, andere in ((fall["a"], b), (fall["b"], a)):
        for ring in eigen:
            if any(andere.distance(Point(p)) <= ECKE for p in ring):
                return "ecke"
    return None


def pruefe(fall):
    """(checked, finding): checked False when an object is no region to compare; the finding None
    when the operation agrees with shapely, else what differs; for a refusal "Kontur überlappt" the
    finding is what justified it when it was."""
    a, b = objekt(fall["a"]), objekt(fall["b"])
    if a is None or b is None or a.area == 0 or b.area == 0:
        return False, None
    vereinigt = unary_union([a, b])
    schnitt = a.intersection(b).area
    klein = TOLERANZ * max(min(a.area, b.area), 1e-9)
    if fall["op"] == "verschmelzen":
        soll = vereinigt.area
    else:
        soll = a.difference(b).area
    if not fall["steht"]:
        if not fall["zurueck"]:
            return True, "refused, but the drawing was not taken back"
        meldung = fall["meldung"]
        if meldung.startswith("Ausführung nicht möglich ! Kontur überlappt"):
            if gemeinsam(fall) is None:
                return True, "refused (%s), but the outlines share no piece of boundary" % meldung
            return True, None
        if fall["op"] == "verschmelzen":
            if schnitt <= klein:
                return True, None
            return True, "merge refused (%s) though the objects overlap by %.6g" % (meldung, schnitt)
        if schnitt <= klein or b.difference(a).area <= klein:
            return True, None
        return True, "subtraction refused (%s), difference %.6g" % (meldung, soll)
    if fall["offen"] != 0:
        return True, "%d open ends" % fall["offen"]
    ist = flaeche(fall["ergebnis"]).area
    if abs(ist - soll) > TOLERANZ * max(soll, vereinigt.area * 0.01):
        return True, "area %.6f, shapely %.6f" % (ist, soll)
    return True, None


def main():
    programm = sys.argv[1]
    anzahl = sys.argv[2] if len(sys.argv) > 2 else "600"
    ausgabe = subprocess.run([programm, anzahl], check=True, capture_output=True, text=True).stdout
    fehler = 0
    gesamt = 0
    geprueft = 0
    abgelehnt = 0
    ecken = 0
    for nummer, zeile in enumerate(ausgabe.splitlines()):
        fall = json.loads(zeile)
        gesamt += 1
        ok, befund = pruefe(fall)
        geprueft += ok
        if ok and not fall["steht"]:
            abgelehnt += 1
            ecken += "überlappt" in fall["meldung"] and not befund and gemeinsam(fall) == "ecke"
        if befund:
            fehler += 1
            print("case %d (%s, %s): %s" % (nummer // 2, fall["art"], fall["op"], befund))
    print("%d operations: %d checked, among them %d refusals (%d of them at a corner on the other outline), "
          "%d skipped" % (gesamt, geprueft, abgelehnt, ecken, gesamt - geprueft))
    print("%d of %d operations differ" % (fehler, gesamt))
    if geprueft < MINDESTANTEIL * gesamt:
        print("fewer than %d %% of the operations checked" % round(100 * MINDESTANTEIL))
        return 1
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
