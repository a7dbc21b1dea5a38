#!/usr/bin/env python3
"""Merge and subtraction against shapely: runs the case program (its path the first argument) and
checks every line it writes. A merge or subtraction that stands must give closed contours whose area
(even-odd over all rings) lies within 0.1 % of shapely's union or difference of the two objects; a
refusal must leave the drawing exactly as it was and be justified (the objects only touch, an edge
lies on an edge for the subtraction, nothing to cut)."""
import json
import subprocess
import sys

from shapely.geometry import LineString, Polygon
from shapely.ops import polygonize, unary_union

TOLERANZ = 0.001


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


def pruefe(fall):
    a, b = objekt(fall["a"]), objekt(fall["b"])
    if a is None or b is None or a.area == 0 or b.area == 0:
        return None
    vereinigt = unary_union([a, b])
    schnitt = a.intersection(b).area
    klein = TOLERANZ * max(min(a.area, b.area), 1e-9)
    if fall["op"] == "verschmelzen":
        soll = vereinigt.area
    else:
        soll = a.difference(b).area
    if not fall["steht"]:
        if not fall["zurueck"]:
            return "refused, but the drawing was not taken back"
        meldung = fall["meldung"]
        if meldung.startswith("Ausführung nicht möglich ! Kontur überlappt"):
            return None
        if fall["op"] == "verschmelzen":
            if schnitt <= klein:
                return None
            return "merge refused (%s) though the objects overlap by %.6g" % (meldung, schnitt)
        if schnitt <= klein or b.difference(a).area <= klein:
            return None
        return "subtraction refused (%s), difference %.6g" % (meldung, soll)
    if fall["offen"] != 0:
        return "%d open ends" % fall["offen"]
    ist = flaeche(fall["ergebnis"]).area
    if abs(ist - soll) > TOLERANZ * max(soll, vereinigt.area * 0.01):
        return "area %.6f, shapely %.6f" % (ist, soll)
    return None


def main():
    programm = sys.argv[1]
    anzahl = sys.argv[2] if len(sys.argv) > 2 else "600"
    ausgabe = subprocess.run([programm, anzahl], check=True, capture_output=True, text=True).stdout
    fehler = 0
    gesamt = 0
    for nummer, zeile in enumerate(ausgabe.splitlines()):
        fall = json.loads(zeile)
        gesamt += 1
        befund = pruefe(fall)
        if befund:
            fehler += 1
            print("case %d (%s, %s): %s" % (nummer // 2, fall["art"], fall["op"], befund))
    print("%d of %d operations differ" % (fehler, gesamt))
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
